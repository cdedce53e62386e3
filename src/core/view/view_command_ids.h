// The view commands by id and name, as the command table knows them.
#pragma once

#include <string_view>

namespace tirn::view {

class EditView;

struct ViewCommand {
    int id;
    std::string_view name;
    bool (EditView::*run)();
};

// Every command the edit view carries out itself, in one table.
const ViewCommand* findViewCommand(int id);
const ViewCommand* findViewCommand(std::string_view name);

enum ViewCommandId : int {
    CmdCsrUp = 58368, CmdCsrLeft = 58369, CmdCsrRight = 58370, CmdCsrDown = 58371,
    CmdWordLeft = 58372, CmdWordRight = 58373, CmdBegLine = 58374, CmdEndLine = 58375,
    CmdLeftSide = 58376, CmdRightSide = 58377, CmdSelectBegin = 58441, CmdBoxBegin = 58445,
    CmdSelectEnd = 191, CmdSelectAll = 57642,
    CmdRollUp = 58405, CmdRollDown = 58406, CmdSRollUp = 58407, CmdSRollDown = 58408,
    CmdPageDown = 58409, CmdPageUp = 58410, CmdNormalRlDn = 58411, CmdNormalRlUp = 58412,
    CmdHalfPageUp = 58417, CmdHalfPageDown = 58418, CmdRollLeft = 58419, CmdRollRight = 58420,
    CmdMakeMid = 58428,
};

}  // namespace tirn::view
