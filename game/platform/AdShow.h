#pragma once

namespace sky {

// The advertisement moments of play; each asks the Java side for its slot or page.
class AdShow {
public:
    static void AdCom();          // slot 101: pause, dialogs, most menu and hangar buttons
    static void AdLoad();         // slot 102: a level change begins
    static void AdWin();          // slot 103: mission or tutorial completed
    static void AdLost();         // slot 104: mission failed
    static void AdLevelChoose();  // slot 105: towards the mission map
    static void AdHome();         // slot 106: back to the main menu
    static void AdOther();        // slot 107: leaving the insufficient-funds dialogs and the shop
    static void AdLoadEnd();      // slot 144: a level load has finished
    static void AdQuit();         // the player confirmed quitting
    static void AdYscl();         // privacy-policy page
    static void AdMore();         // more-games page
};

}  // namespace sky
