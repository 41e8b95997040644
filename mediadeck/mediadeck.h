#pragma once
// The media player's one form: a player strip and a "Select" button that unfolds the window to
// drive, folder and file lists; clicking a file opens it in the strip, whose own buttons play it.

#include "forms/controls/commandbutton.h"
#include "forms/controls/drivelist.h"
#include "forms/controls/filelist.h"
#include "forms/controls/folderlist.h"
#include "forms/controls/line.h"
#include "forms/form.h"
#include "forms/media/mmcontrol.h"

class mediadeck : public forms::Form {
    Q_OBJECT
public:
    mediadeck();

    forms::media::MMControl* MMControl1;
    forms::CommandButton* ShowCommand;
    forms::Line* Line1;
    forms::DriveList* Drive1;
    forms::FolderList* Dir1;
    forms::FileList* File1;

protected:
    void Form_Load() override;

private:
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void ShowCommand_Click();
};
