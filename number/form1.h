#pragma once
// The number-reel game: Start draws a three-digit target into its own caption and spins three
// reels; each stop button stops its reel, and the stop that halts the last reel compares the
// digits shown with the target.
//
// The target lives only in the start button's caption, whether a reel runs only in its timer's
// enabled state; the reel counters are the form's only variables.

#include "forms/controls/commandbutton.h"
#include "forms/controls/label.h"
#include "forms/controls/timer.h"
#include "forms/form.h"

#include <cstdint>

class Form1 : public forms::Form {
    Q_OBJECT
public:
    Form1();

    forms::Label* NumberLabel1;
    forms::Label* NumberLabel2;
    forms::Label* NumberLabel3;
    forms::CommandButton* StartCommand;
    forms::CommandButton* StopCommand1;
    forms::CommandButton* StopCommand2;
    forms::CommandButton* StopCommand3;
    forms::Timer* Timer1;
    forms::Timer* Timer2;
    forms::Timer* Timer3;

private:
    void StartCommand_Click();
    void StopCommand1_Click();
    void StopCommand2_Click();
    void StopCommand3_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    // What every stop does once its own reel has stopped.
    void compareWhenAllReelsStopped();

    // The next digit each reel will show.
    std::int16_t ReelCounter1 = 0;
    std::int16_t ReelCounter2 = 0;
    std::int16_t ReelCounter3 = 0;
};
