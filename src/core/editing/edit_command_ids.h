// The ids of the editing commands, as the command table knows them.
#pragma once

namespace tirn::editing {

enum EditCommandId : int {
    CmdModeInsert = 58378, CmdBackSpace = 58379, CmdDeleteChar = 58380, CmdInputCtrl = 58381,
    CmdInsertTab = 58382, CmdChangeCase = 58383, CmdChgCaseOne = 58384, CmdDeleteAfter = 58385,
    CmdDeleteTop = 58386, CmdWordBS = 58387, CmdWordDel = 58388, CmdRepeatOne = 58389,
    CmdWordPaste = 58390, CmdTimeStamp = 58391, CmdSplitLine = 58392, CmdDeleteLine = 58393,
    CmdInsertAft = 58394, CmdInsertBef = 58395, CmdDupLine = 58396, CmdMarkLine = 58397,
    CmdPopLine = 58398, CmdUndo = 57643, CmdRedo = 57644, CmdRepeat = 57640, CmdStepDo = 32789,
};

}  // namespace tirn::editing
