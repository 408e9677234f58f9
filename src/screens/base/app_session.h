// The state of the current room. The client itself uses only the room's id; the rest is for the rooms.
#pragma once

#include "platform/base/value.h"
#include "screens/prelude.h"

namespace screens {

class AppSession {
public:
    /// The chosen room's key in the game-info document.
    static inline int room_id = 0;

    static inline int leading = 0, chosen = 0, in_game = 0;
    static inline QString selected_task;
    static inline int selected_task_id = -1, time_for_task = 0;
    static inline int kissChoice = -1, kissTick = 0, bot_kiss_res = 0;
    static inline int limits_all = 0, limits_man = 0, limits_woman = 0;
    static inline Value txt_chat = Value::list(), private_chats = Value::list(), shootHistory = Value::list();

    static Value task_arr() { return tasks_; }
    /// Whoever holds the former list sees it emptied.
    static void setTask_arr(Value tasks) {
        while (tasks_.isList() && tasks_.size() > 0)
            tasks_.takeAt(tasks_.size() - 1);
        tasks_ = std::move(tasks);
    }

private:
    static inline Value tasks_ = Value::list();
};

}  // namespace screens
