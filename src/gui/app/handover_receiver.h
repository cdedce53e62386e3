// What the running editor does with the command line a later start handed
// over: it comes to the front and opens the project and files named there.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "core/app/startup/open_files.h"

namespace tirn::gui {

class MainWindow;

// The editor the command line is opened in.
class HandOverTarget : public startup::OpenTarget {
public:
    // The switches the files of this command line open with; an empty set
    // once it has been opened.
    virtual void setOpenOptions(const startup::StartOptions& options) = 0;
    virtual bool openProject(const std::string& path) = 0;
};

// `folder`: the sender's current folder, which its names are relative to.
void receiveHandOver(const QString& folder, const QStringList& args, MainWindow& window, HandOverTarget& target);

}  // namespace tirn::gui
