#pragma once

namespace sky {

class GameObject;

// A screen's row of found dogtags: its children named "1", "2", ... are the tags.
class DogtagRow {
public:
    // Shows the tags numbered up to found and hides the rest; other children stay as they are.
    static void Show(GameObject* row, int found);
};

}  // namespace sky
