// The file dialogs' folder history and favourites, served by the folder
// choosers' own history and the 16 favourite folders of the data file.
#pragma once

#include <array>
#include <string>

#include "core/files/folder_places.h"
#include "core/search/folder_chooser.h"

namespace tirn::gui {

class ChooserFolderPlaces : public files::FolderPlaces {
public:
    ChooserFolderPlaces(search::FolderHistory& history, const std::array<std::string, search::kFavouriteSlots>& favourites)
        : history_(history), favourites_(favourites) {}
    void folderEntered(const std::string& folder) override { history_.record(search::withTrailingSlash(folder)); }
    std::optional<std::string> stepBack() override { return history_.back(); }
    std::optional<std::string> stepForward() override { return history_.forward(); }
    std::vector<std::string> favouriteFolders() const override;

private:
    search::FolderHistory& history_;
    const std::array<std::string, search::kFavouriteSlots>& favourites_;
};

}  // namespace tirn::gui
