// The favourite folders in slot order, empty slots left out.
#include "gui/search/chooser_folder_places.h"

namespace tirn::gui {

std::vector<std::string> ChooserFolderPlaces::favouriteFolders() const {
    std::vector<std::string> folders;
    for (const std::string& f : favourites_)
        if (!f.empty()) folders.push_back(f);
    return folders;
}

}  // namespace tirn::gui
