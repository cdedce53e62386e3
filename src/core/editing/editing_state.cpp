// The process-wide editing state.
#include "core/editing/editing_state.h"

namespace tirn::editing {

EditingShared& editingShared() {
    static EditingShared shared;
    return shared;
}

}  // namespace tirn::editing
