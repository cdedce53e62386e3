// What the file dialogs ask of the folder history and the favourite folders:
// an interface the folder-history store fills, with a plain default kept for
// the session whose favourites are the recently used folders.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tirn::files {

class FolderPlaces {
public:
    virtual ~FolderPlaces() = default;
    // Every folder a file dialog opens (ends with "/").
    virtual void folderEntered(const std::string& folder) = 0;
    // One step back or forward in the history; nothing when there is no entry.
    virtual std::optional<std::string> stepBack() = 0;
    virtual std::optional<std::string> stepForward() = 0;
    // The folders the "Favorites" button offers, in order (empty slots left out).
    virtual std::vector<std::string> favouriteFolders() const = 0;
};

// The default: a back-and-forward history of this session (entering a folder
// after going back replaces what lay ahead) and favourites from a list source.
class SessionFolderPlaces : public FolderPlaces {
public:
    static constexpr size_t kHistorySize = 32;
    explicit SessionFolderPlaces(std::function<std::vector<std::string>()> favourites = {})
        : favourites_(std::move(favourites)) {}
    void folderEntered(const std::string& folder) override;
    std::optional<std::string> stepBack() override;
    std::optional<std::string> stepForward() override;
    std::vector<std::string> favouriteFolders() const override { return favourites_ ? favourites_() : std::vector<std::string>{}; }

private:
    std::vector<std::string> history_;
    size_t position_ = 0;  // index of the current folder in history_
    std::function<std::vector<std::string>()> favourites_;
};

}  // namespace tirn::files
