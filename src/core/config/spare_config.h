// The members of `AppConfig` and `AppCommonConfigNew` that no screen reads; room modules may.
#pragma once

#include <QList>
#include <QString>

#include "core/prelude.h"
#include "platform/base/value.h"

namespace core {

// Every member is static, so the whole program shares one set of values and no object is needed. A
// member declared without inline or constexpr also needs its definition in spare_config.cpp, or
// code that uses it will not link.
struct SpareAppConfig {
    // From the settings.
    static QString CONNECT_SERVER, api_url, PAYMENT_SERVICE, local_lang_folder, REV_CODE, APPSFLYER_CODE;

    // The two prefixes already end in "://", so a host name follows directly.
    static constexpr auto HTTPS_RPOTOCOL = "https://", HTTP_RPOTOCOL = "http://", PAY_SYSTEM = "googleplay";
    static QString registration_url, rooms_url, vc_id, defaultCam;
    // These four and the bot lists below start as empty records or lists, not as absent values.
    static Value users_pos, throw_out_price, gifts_catalog, gifts;
    static Value bot_just_video, bot_chosen_kisses, bot_leading_kisses, bot_chosen_not_kiss,
        bot_leading_not_kiss;
    // room_time_end is a length in seconds, not a moment. room_time_zero is the reading of Clock,
    // in whole seconds, from which that length runs; real_room_time needs both on this footing.
    static inline int is_bot = 0, maxRate = 150, minBalance = 5, complaints_num = 0, private_time = 0,
                      room_type = 1, room_time_end = 0, room_time_zero = 0, max_users = 25, numH = 0;
    static inline double room_price = 0;
    static inline bool bottle_rotated = false, isTest = false, is_creator = false, is_model = false,
                       first104 = true;

    /// The whole seconds left of `room_time_end`, counted from `room_time_zero`.
    static int real_room_time();

    // Colours and measures.
    static constexpr uint COLOR_LABEL = 0xFFFFFF, COLOR_RED_BUTTON = 0xFFFFFF, COLOR_REG_LABEL = 0x4C2210,
                          COLOR_FIELD = 0x87171A, COLOR_YELLOW_BUTTON = 0x18180C;
    // Unlike the colours above, these two can be changed while the program runs.
    static inline uint tbut_color1 = 0xAF1B18, tbut_color2 = 0xE23F36;
    static constexpr int PADDING_2x = 2, FONT_SIZE_BUTTON = 14, FONT_SIZE_INPUT = 20;
    static constexpr int WIDTH_SOCIAL = 40, WIDTH_LOGIN_FIELD = 294, WIDTH_PASSWORD_FIELD = 206,
                         WIDTH_LOGIN_BUTTON = 78, WIDTH_BUTTON = 126, WIDTH_GENDER_BUTTON = 148;
    static constexpr int HEIGHT_INPUT_REGISTER_FIELD = 40, HEIGHT_REGISTER_BUTTON = 40,
                         HEIGHT_TEXTAREA_FIELD = 68, HEIGHT_INPUT_FIELD = 42, HEIGHT_BUTTON = 42,
                         HEIGHT_SWITCH_BUTTON = 30;
    static constexpr int VIEW_LOGIN_1_X = 115, VIEW_LOGIN_2_X = 104, VIEW_LOGIN_3_X = 51;
    static constexpr int VIEW_LOGIN_1_Y = 34, VIEW_LOGIN_2_Y = 38, VIEW_LOGIN_3_Y = 6, VIEW_LOGIN_4_Y = 14,
                         VIEW_LOGIN_5_Y = 8, VIEW_LOGIN_6_Y = 33, VIEW_LOGIN_7_Y = 16;
    // Five rows 70 apart, from 30 to 30 + 4 * 70 = 310. Moving one alone breaks the even spacing.
    static constexpr double VIEW_USERPROFILE_1_Y = 30, VIEW_USERPROFILE_2_Y = 100, VIEW_USERPROFILE_3_Y = 170,
                            VIEW_USERPROFILE_4_Y = 240, VIEW_USERPROFILE_5_Y = 310;
    // The first two heights of this column match rows 1 and 2 above, at 30 and 100. The next two
    // follow after 60 and 70, so they cannot be worked out from a single step.
    static constexpr int VIEW_USERPROFILE_X = 0, VIEW_USERPROFILE_PASSWORD_X = 420,
                         VIEW_USERPROFILE_1_PASSWORD_Y = 30, VIEW_USERPROFILE_2_PASSWORD_Y = 100,
                         VIEW_USERPROFILE_3_PASSWORD_Y = 160, VIEW_USERPROFILE_5_STATUS_Y = 230;
    static constexpr int MIN_SCREENSHOT_SIZE = 1200;
    static constexpr double SCALE_VALUE = 2.1, PRIVATE_SMALL_SCALE_VALUE = 1.5, PRIVATE_BIG_SCALE_VALUE = 3.5;
    // Start values only: these are variables, and code that reads them should not keep a copy from
    // before they were set.
    static inline int marginOffset = 48, applicationDPI = 160, minTapSize = 42;

    // Times, in milliseconds where they run into the thousands.
    static constexpr int PING_INTERVAL = 10000, TIMEOUT = 120000, CS_INTERVAL = 5000, C21_INTERVAL = 3000,
                         TIME_TO_SELECT_TASK = 10000, FPS_MIN = 2, FPS_MAX = 20, MIN_BOTTLE_ROTATION_TIME = 5;
    static constexpr double TWEEN_TIME = 0.5;
    // 26 and 31 seconds. They are variables, unlike the intervals above, so a timer takes the
    // value that holds when it is started.
    static inline int screen_draw_interval = 26000, screen_loadavatar_interval = 31000;
};

// Shared by the whole program in the same way as the struct above, with the same need for
// definitions.
struct SpareCommonConfig {
    // From the settings.
    static QString fight_path, files_path;

    static QString hide_social_profiles;
    // The screenshot is 4 to 3, as 128 / 96 shows; a change of one side needs a change of the
    // other to keep that shape.
    static inline int curBanner = 0, screenShotW = 128, screenShotH = 96, userWindowW = 106, userWindowH = 78,
                      show_add_friends = 0, curBoysGirlsShow = 0, translate = 1, show_over_18 = 1,
                      attention_count = 0, emotions_end = 0;
    static inline double boysGirlsAppearTime = 0.3;
    static inline bool ref_bonus = false, isFight = false, isFightEnabled = false, isBeltEnabled = true;
    static Value gunPrices;
    // The const fixes which record this is, not what it holds: copies of a Value share one record,
    // so a field changed through a copy changes here too.
    static const Value gunArsenal;
    // One entry for each gun, by position. numGuns is the length of this list at start and does
    // not follow later changes, so code that adds or removes entries must set it as well.
    static QList<int> allowedShoots;
    static int numGuns;
};

}  // namespace core
