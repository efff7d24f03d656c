#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "presentation/fortune_wheel_slider_image.hpp"
#include "progress/save_test.hpp"

namespace game {

// The line toward the diner upgrade: how many more customers paid through Collect bring it, from the
// paid-customer count of the save record, with a bar that fills towards it and a marker at the bar's
// end. Where the triple-coins button is shown beside it, the line also says that triple coins do not
// count. Once the upgrade is done it hides its Shown object. Follows the record as it changes.
class UpgradeProgress : public engine::Component {
public:
    engine::Ref<SaveTest> Save;
    int Goal = 3;
    engine::Ref<engine::Text> Line;
    // A filled image; its fill is the share of the goal reached.
    engine::Ref<engine::UiImage> Fill;
    engine::Ref<FortuneWheelSliderImage> Marker;
    // When set and shown, the line mentions that triple coins do not count.
    engine::Ref<engine::GameObject> TripleButton;
    engine::Ref<engine::GameObject> Shown;

    // The line for `paid` counted customers of `goal`; empty once the goal is reached.
    static std::string LineFor(int paid, int goal, bool tripleShown);

    void onEnable() override;
    void update() override;

private:
    void refresh();
    int shownPaid = -1;
    bool shownTriple = false;
};

}  // namespace game
