/*
 * Runs OnInitDialog before every showing, so each showing starts freshly set up.
 */
#include "app/ui/modal_dialog.h"

#include "app/ui/user_dialogs.h"

int CModalDialog::DoModal(IUserDialogs& dialogs)
{
    OnInitDialog();
    return dialogs.RunModal(*this);
}
