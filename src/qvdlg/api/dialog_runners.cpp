#include "qvdlg/api/dialog_runners.h"

namespace qvdlg::api {

Runner RunnerFor(Export e)
{
    switch (e) {
    default:
        return nullptr;  // no dialog of this export is built yet
    }
}

}  // namespace qvdlg::api
