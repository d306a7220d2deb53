/*
 * Builds the task list anew on each showing from what ConfigManager returns. Rows are pooled in
 * all_taskItems: the template serves as row 0, further rows are cloned from it when first needed,
 * and later showings reuse them. Each new row is also registered under its index, so its position
 * in the vector and its registered name must stay in step.
 */
#include "rewards/Pop_TaskPanel.h"

#include <string>

#include "config/ConfigManager.h"
#include "core/Data7Int.h"
#include "rewards/PanelTexts.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

TaskItem& AttachRow(engine::ui::View& row) { return row.Add<TaskItem>(row); }

}  // namespace

Pop_TaskPanel::Pop_TaskPanel(engine::ui::View& root)
    : UIPanel(PanelType::TaskPanel, root),
      VX_BIND(closeButton, "Plate/Close"),
      single_taskItem(AttachRow(BindView("single_taskItem", "Plate/List/Content/Row"))),
      VX_BIND(textTitle, "Plate/Title/Text") {
    all_taskItems.push_back(&single_taskItem);
    RegisterRow(0, single_taskItem);
    ButtonClickEvents::AddClickEvent(closeButton, [this] { UIManager::HidePanel(Root()); });
}

void Pop_TaskPanel::SetContent() { textTitle.SetText(Localized(LanguageAreaEnum::Task_Title)); }

void Pop_TaskPanel::SendPanelShowArgs(PanelType from, const std::vector<int>&) {
    fromPanelType = from;
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow, false);
    // Hides the whole pool first, since this showing may need fewer rows than the last: after 3
    // tasks, a showing with 2 leaves row 2 hidden.
    for (TaskItem* row : all_taskItems) row->Owner().SetActive(false);

    std::vector<Data7Int> tasks;
    // Fills tasks through the reference and returns the texts; the two lists are matched by index,
    // and the loop stops at the shorter.
    const std::vector<std::string> descriptions = ConfigManager::GetTaskShowContent(tasks);
    engine::ui::View& list = *single_taskItem.Owner().Parent();
    for (std::size_t i = 0; i < tasks.size() && i < descriptions.size(); ++i) {
        // With only the template present and 3 tasks, this clones at i = 1 and i = 2, so each
        // push_back lands exactly at index i.
        if (all_taskItems.size() <= i) {
            engine::ui::View& clone = single_taskItem.Owner().CloneUnder(list);
            clone.SetName("Row" + std::to_string(i));
            TaskItem& row = AttachRow(clone);
            all_taskItems.push_back(&row);
            RegisterRow(static_cast<int>(i), row);
        }
        TaskItem& row = *all_taskItems[i];
        row.Owner().SetActive(true);
        const Data7Int& t = tasks[i];
        row.Init(descriptions[i], t.data1, static_cast<Reward>(t.data2), t.data3, t.data4, t.data5, t.data6, t.data7 == 1);
    }
    list.MarkLayoutDirty();
}

void Pop_TaskPanel::TriggerPanelHideEvent() { UIManager::SendMessageToPanel(PanelType::TaskPanel, fromPanelType, {}); }

void Pop_TaskPanel::RegisterRow(int index, TaskItem& row) {
    const std::string prefix = "all_taskItems[" + std::to_string(index) + "]";
    RegisterField(prefix, row.Owner());
    RegisterField(prefix + ".descriptionText", row.descriptionText.Owner());
    RegisterField(prefix + ".rewardImage", row.rewardImage.Owner());
    RegisterField(prefix + ".reward_numText", row.reward_numText.Owner());
    RegisterField(prefix + ".completeButton", row.completeButton.Owner());
    RegisterField(prefix + ".progressText", row.progressText.Owner());
}

}  // namespace Out_Module
