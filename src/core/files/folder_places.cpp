// The session's own folder history for the file dialogs.
#include "core/files/folder_places.h"

namespace tirn::files {

// Re-entering the current folder adds nothing. Otherwise the entries ahead of position_ are
// dropped before appending. Past 32 entries the oldest is removed, and position_ always ends on
// the newest entry.
void SessionFolderPlaces::folderEntered(const std::string& folder) {
    if (!history_.empty() && history_[position_] == folder) return;
    if (!history_.empty()) history_.resize(position_ + 1);
    history_.push_back(folder);
    if (history_.size() > kHistorySize) history_.erase(history_.begin());
    position_ = history_.size() - 1;
}

// position_ moves only when an entry exists in that direction, so repeated steps at either end
// return nothing and leave position_ in range.
std::optional<std::string> SessionFolderPlaces::stepBack() {
    if (history_.empty() || position_ == 0) return std::nullopt;
    return history_[--position_];
}

std::optional<std::string> SessionFolderPlaces::stepForward() {
    if (position_ + 1 >= history_.size()) return std::nullopt;
    return history_[++position_];
}

}  // namespace tirn::files
