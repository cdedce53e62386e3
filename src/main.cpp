// The tirn executable: everything happens in the editor application.
#include "gui/app/editor_app.h"

int main(int argc, char** argv) { return tirn::gui::runEditor(argc, argv); }
