// The keys the game looks up, checked against the six shipped string tables:
// a gap shows on screen as "[key]", and a text that lacks one of the
// arguments its caller passes (or asks for one more) shows a raw "{n}".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/I18n.h"
#include "app/common/ScreenTransition.h"
#include "app/data/Manifests.h"
#include "app/grid/view/FloatingScoreText.h"
#include "engine/assets/asset_store.h"

namespace {

using app::I18n;

struct UsedKey {
    std::string id;
    // Arguments are numbered from 0, so 2 stands for a text with {0} and {1}, and the default 0
    // for a text without placeholders.
    int args = 0;  // arguments the caller formats into the text
};

// The screen name only labels failure messages. It may therefore occur twice, as "shop" does, and
// a key may stand under several screens.
struct ScreenKeys {
    std::string_view screen;
    std::vector<UsedKey> keys;
};

// Keys written out where they are used, by screen. Keys built from a
// pattern are added by the tests below from the code's own constants.
const std::vector<ScreenKeys>& writtenKeys() {
    // Built once, on the first call. An entry is a key and its argument count: {"endgame_likes",
    // 1} demands {0} and nothing else in every language, and a key on its own demands a text with
    // no placeholder. When a caller passes one argument more or less, the count here and the texts
    // in all six tables have to change together.
    static const std::vector<ScreenKeys> list = {
        {"start-up",
         {{"loading"},
          {"init_play"},
          {"init_connect_facebook"},
          {"init_facebook_login_error"},
          {"init_error_title"},
          {"init_error_message"},
          {"init_retry"},
          {"default_player_name"},
          {"version_update_passive"},
          {"version_update_strict"},
          {"version_app_store"},
          {"noconnection_title"},
          {"noconnection_message"},
          {"noconnection_retry"},
          {"logos_title"},
          {"logos_tagline"},
          {"mainhub_welcome"}}},
        {"hub",
         {{"hub_play"},
          {"hub_idle_start"},
          {"hub_idle_collect"},
          {"hub_idle_finish_now"},
          {"hub_locked_kingdom_earn_stars", 2},
          {"hub_equip_truck_to_play"},
          {"collection_equip"},
          {"intro_avatar_title"},
          {"intro_truck_title"},
          {"intro_next"},
          {"intro_randomize_look"},
          {"intro_randomize_clothes"},
          {"intro_confirm"},
          {"avatar_editor_title"},
          {"avatar_editor_done"},
          {"avatar_editor_save_question"},
          {"avatar_editor_save"},
          {"avatar_editor_discard"},
          {"prompt_yes"},
          {"prompt_no"},
          {"reconnect_back"},
          {"endgame_victory"},
          {"endgame_defeated"},
          {"endgame_likes", 1},
          {"endgame_coins_earned", 1},
          {"prompt_continue"}}},
        {"prompts",
         {{"prompt_continue"},
          {"prompt_confirm"},
          {"prompt_cancel"},
          {"prompt_yes"},
          {"prompt_no"},
          {"prompt_ok"},
          {"prompt_close_app"},
          {"prompt_itemunlocked_owned", 1},
          {"prompt_itemunlocked_unlocked", 1},
          {"prompt_truck_already_equipped", 3},
          {"prompt_video_ad_unavailable"},
          {"prompt_match_timeout"},
          {"prompt_purchwdiamond_coins"},
          {"prompt_purchwdiamond_seasoning"},
          {"prompt_purchwdiamond_sauce"},
          {"prompt_purchwadd_sauce"},
          {"prompt_watch_sauce_ad"},
          {"prompt_refill_sauce_ad"},
          {"prompt_purchwdiamond_truck_idle", 2},
          {"prompt_purchwdiamond_1p_city", 1},
          {"prompt_purchwdiamond_1p_replay"},
          {"1phub_outofmoves"},
          {"rewards_level_up"},
          {"rewards_title"}}},
        {"loading and reconnecting",
         {{"loadingscreen_loading"},
          {"waiting_on_player_message"},
          {"rejoinmatch_message"},
          {"reconnect_back"}}},
        {"in-match overlays",
         {{"gameplaymenu_title"},
          {"gameplaymenu_resume"},
          {"gameplaymenu_help"},
          {"gameplaymenu_sound"},
          {"gameplaymenu_quit"},
          {"help_title"},
          {"help_swap"},
          {"help_likes"},
          {"help_recipes"},
          {"help_timer"},
          {"help_win"},
          {"reconnecting_other"},
          {"reconnecting_self"}}},
        {"main hub",
         {{"hub_sauce_unlimited"},
          {"hub_equip_truck_to_play"},
          {"hub_locked_kingdom_earn_stars", 2},
          {"hub_not_available_offline"},
          {"hub_play_single_player"}}},
        {"quest log",
         {{"questlog_quests_reset_in", 1},
          {"questlog_claimed"},
          {"questlog_progress", 2},
          {"quest_match_tiles", 2},
          {"quest_win_in_kingdom", 2},
          {"quest_recipes_used", 1}}},
        {"daily reward", {{"daily_today"}, {"daily_day", 1}, {"daily_next_in", 1}}},
        {"shop",
         {{"iap_sauce_title"},
          {"iap_diamonds_title"},
          {"iap_items_title"},
          {"iap_specials_title"},
          {"iap_owned"},
          {"iap_bonus_coin_sale", 1},
          {"iap_diamonds_pack", 1},
          {"iap_purchase_failed"},
          {"iap_deal_diamonds"},
          {"iap_deal_coins"},
          {"iap_deal_emote"},
          {"iap_deal_outfit"}}},
        {"battle",
         {{"endgame_level_complete"},
          {"endgame_win"},
          {"endgame_nice_try"},
          {"endgame_defeated"},
          {"turninter_local_turn"},
          {"turninter_opponent_turn"},
          {"turninter_player_text"},
          {"lvlconfirm_zone", 1}}},
        {"recipe effect line",
         {{"recipe_transform"},
          {"recipe_destroy"},
          {"recipe_gain"},
          {"recipe_change"},
          {"recipe_convert"},
          {"recipe_swap"},
          {"recipe_create"},
          {"recipe_trigger"},
          {"recipe_spawn"},
          {"recipe_opponent"},
          {"recipe_tiles", 1},
          {"recipe_likes", 1},
          {"recipe_bomb", 1},
          {"recipe_special", 1},
          {"recipe_vertical", 1},
          {"recipe_bomb_effect", 1},
          {"recipe_ice", 1}}},
        {"end of match",
         {{"endgame_victory"},
          {"endgame_rematch"},
          {"endgame_rematch_cancel"},
          {"endgame_opponent_left"},
          {"endgame_rewards_doubled"},
          {"endgame_stats_title"},
          {"endgame_stats_close"},
          {"endgame_stats_likes"},
          {"endgame_stats_opponent_likes"},
          {"endgame_stats_turns"},
          {"endgame_stats_customers"},
          {"endgame_stats_seasonings"},
          {"endgame_stats_duration"},
          {"rematchprompt_opponent_declined"},
          {"rematchprompt_opponent_left"}}},
        {"collection",
         {{"collection_equip"},
          {"collection_unequip"},
          {"collection_upgrade"},
          {"collection_evolve"},
          {"collection_purchased"},
          {"invbtn_equip"},
          {"invbtn_unequip"},
          {"invbtn_upgrade"},
          {"invbtn_maxed"}}},
        {"shop",
         {{"iap_sauce_title"},
          {"iap_diamonds_title"},
          {"iap_items_title"},
          {"iap_specials_title"},
          {"iap_bonus_coin_sale", 1},
          {"iap_owned"}}},
        {"leaderboard",
         {{"leaderboard_top_level", 1},
          {"leaderboard_earn_coins", 1},
          {"leaderboard_earn_diamonds", 1},
          {"leaderboard_prize_outfit"},
          {"leaderboard_recipe_available"},
          {"leaderboard_prize_truck"},
          {"leaderboard_truck_available"},
          {"leaderboard_kingdom_available"},
          {"cta_pvp_leaderboard", 1},
          {"button_invite"}}},
        {"reward reveal",
         {{"progreward_title_milestone"},
          {"progreward_title_offer_reward"},
          {"progreward_coins_earned", 1},
          {"progreward_diamonds_earned", 1},
          {"progreward_earned_seasoning", 1},
          {"progreward_truck_added", 1},
          {"progreward_truck_available", 1},
          {"progreward_outfit_added", 1},
          {"progreward_foodmoji_added", 1},
          {"progreward_recipe_available", 1},
          {"progreward_kingdom_unlocked", 1}}},
        {"settings and Facebook",
         {{"settings_version", 1},
          {"settings_link_facebook"},
          {"settings_deleting"},
          {"settings_prompt_delete_confirm"},
          {"settings_prompt_delete_success"},
          {"settings_prompt_facebook_linked"},
          {"settings_prompt_facebook_unlinked"},
          {"facebook_rewards", 1},
          {"facebook_signed_in_as"},
          {"coupon_validating"},
          {"coupon_error_connection"},
          {"coupon_error_invalid"},
          {"coupon_error_unknown"}}},
        {"coupon screen",
         {{"coupon_title"}, {"coupon_message"}, {"coupon_placeholder"}, {"coupon_submit"}}},
        {"single-player hub",
         {{"1phub_trans_title", 2}, {"1phub_locked_city", 1}, {"cta_1p_city_completion", 1}}},
        {"challenges",
         {{"challenge_time_remaining", 1},
          {"challenge_time_format", 4},
          {"challenge_entry", 2},
          {"challenge_followers", 2},
          {"challenge_ended"},
          {"challenge_not_now"},
          {"challenge_node_won", 3},
          {"challenge_node_lost", 2},
          {"challenge_bay_name"},
          {"challenge_bay_welcome"},
          {"challenge_hills_name"},
          {"challenge_hills_welcome"},
          {"challenge_finale_name"},
          {"challenge_finale_welcome"}}},
        {"tutorial",
         {{"tut_SELECT_TRUCK_s1"},
          {"tut_COIN_FLIP_s1"},
          {"tut_GAMEPLAY_BASICS_s1"},
          {"tut_GAMEPLAY_TURN_TIMER_s1"},
          {"tut_GAMEPLAY_RECIPE_s1"},
          {"tut_GAMEPLAY_RECIPE_s2"},
          {"tut_FTUE_REWARD_CHECKPOINT_1_s1"},
          {"tut_FTUE_REWARD_CHECKPOINT_1_s2"},
          {"tut_IDLE_GAME_OVERVIEW_s2"},
          {"tut_IDLE_GAME_OVERVIEW_2_s1"},
          {"tut_IDLE_GAME_OVERVIEW_3_s1"},
          {"tut_IDLE_GAME_OVERVIEW_3_s2"},
          {"tut_IDLE_GAME_OVERVIEW_3_s3"},
          {"tut_IDLE_GAME_OVERVIEW_4_s1"},
          {"tut_TRUCK_UPGRADE_s3"},
          {"tut_TRUCK_UPGRADE_3_s1"},
          {"tut_TRUCK_UPGRADE_4_s1"},
          {"tut_RECIPE_UPGRADE_s1"},
          {"tut_RECIPE_UPGRADE_s2"},
          {"tut_RECIPE_UPGRADE_2_s1"},
          {"tut_RECIPE_UPGRADE_3_s1"},
          {"tut_KINGDOM_UNLOCK_s1", 1},
          {"tut_KINGDOM_UNLOCK_s2"},
          {"tut_KINGDOM_2_TUTORIAL_s1"},
          {"tut_KINGDOM_4_TUTORIAL_s1"}}},
    };
    return list;
}

std::filesystem::path keysAssetsRoot() {
    // The environment variable wins when it is set. Otherwise the path climbs three levels from
    // this source file's directory, tests/app/common, to the assets folder next to tests.
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets";
}

// The argument indexes a text asks for: "{0}", "{1,5}", "{2:00}"; "{{" is a
// literal brace.
std::set<int> argumentIndexes(std::string_view text) {
    // A set, because only which arguments occur matters: a translation may use {1} before {0}, or
    // {0} twice, and still agree with its caller.
    std::set<int> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '{') continue;
        // Both braces of a pair are passed over, one here and one by the loop. In "{{0}}" the scan
        // goes on at the 0, so nothing is found.
        if (at + 1 < text.size() && text[at + 1] == '{') {
            ++at;
            continue;
        }
        // Reads the digits after the brace and leaves end on the first character that is not one.
        // "{12:00}" gives 12 with end on the colon.
        std::size_t end = at + 1;
        int index = 0;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            index = index * 10 + (text[end++] - '0');
        // Three things are required: at least one digit, which rules out "{name}", a character
        // after the digits, which rules out a text that stops at "{3", and that character being
        // one that closes the argument or starts its format. What follows a colon or comma is not
        // read.
        if (end > at + 1 && end < text.size() &&
            (text[end] == '}' || text[end] == ':' || text[end] == ','))
            found.insert(index);
    }
    return found;
}

// The name points to a literal and needs no owner. The table is a copy, so it stays usable after
// I18n is reset or loads another language.
struct Language {
    const char* name;
    I18n::Table table;
};

// Loads the six tables and two manifests once for the whole suite instead of once per test.
// Sharing them works because the tests only read; a test that changed a table would affect those
// after it.
class I18nKeysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Checked before anything is loaded, so that a wrong root is reported with its path and
        // the variable to set, not as a flood of missing keys.
        ASSERT_TRUE(std::filesystem::exists(keysAssetsRoot() / "AssetBundles/localization"))
            << "set QG_ASSETS; looked in " << keysAssetsRoot();
        eng::AssetStore store(keysAssetsRoot(), keysAssetsRoot() / "Resources");
        languages_ = new std::vector<Language>;
        // English has to stay first: EveryTableHasTheEnglishKeySet takes the front entry as the
        // table to compare the others with.
        for (const char* name : {"English", "Dutch", "French", "German", "Russian", "Spanish"}) {
            // I18n keeps its table in static state. Without a reset before each load, entries left
            // from one language could hide a gap in the next.
            I18n::resetForTests();
            I18n::LoadLanguage(name, &store);
            languages_->push_back({name, I18n::entries()});
        }
        I18n::resetForTests();
        kingdoms_ = new app::WorldManifest;
        quests_ = new app::QuestManifest;
        // The store is local to this function, so whatever is read through it has to be loaded by
        // now.
        ASSERT_TRUE(kingdoms_->Load(store) && quests_->Load(store));
    }
    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, so this also works when the set-up stopped before
        // loading. The pointers go back to null because the suite can be set up again in the same
        // process, as with a repeated run.
        delete languages_;
        delete kingdoms_;
        delete quests_;
        languages_ = nullptr;
        kingdoms_ = nullptr;
        quests_ = nullptr;
    }

    // Every language has the key, with a text that takes exactly `args`
    // arguments.
    static void expectTranslated(std::string_view where, const UsedKey& key) {
        // Two arguments give the wanted set {0, 1}. Comparing whole sets catches both directions:
        // a text that drops {1} and one that asks for {2}. With no arguments the set is empty and
        // any numbered placeholder fails.
        std::set<int> wanted;
        for (int i = 0; i < key.args; ++i)
            wanted.insert(i);
        for (const Language& language : *languages_) {
            const auto it = language.table.find(key.id);
            if (it == language.table.end()) {
                // Records the failure without ending the test, and the continue skips the checks
                // that need a text. One run thus lists every language that lacks the key, not just
                // the first.
                ADD_FAILURE() << where << ": " << language.name << " lacks " << key.id;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << where << ": " << language.name << " " << key.id;
            EXPECT_EQ(argumentIndexes(it->second), wanted)
                << where << ": " << language.name << " " << key.id << " = \"" << it->second << "\"";
        }
    }

    // Pointers and not objects, so that nothing is read from disk until SetUpTestSuite runs.
    static std::vector<Language>* languages_;
    static app::WorldManifest* kingdoms_;
    static app::QuestManifest* quests_;
};

std::vector<Language>* I18nKeysTest::languages_ = nullptr;
app::WorldManifest* I18nKeysTest::kingdoms_ = nullptr;
app::QuestManifest* I18nKeysTest::quests_ = nullptr;

TEST_F(I18nKeysTest, EveryWrittenKeyIsTranslatedWithItsArguments) {
    for (const ScreenKeys& screen : writtenKeys())
        for (const UsedKey& key : screen.keys)
            expectTranslated(screen.screen, key);
}

TEST_F(I18nKeysTest, PatternKeysFromTheCodeAreTranslated) {
    // The tips come from the class's own constants, so one added there is checked without a change
    // here. The numbers in the next loop are written out and have to be kept in step by hand.
    for (std::string_view tip : app::ScreenTransition::LOAD_TIP_STRINGS)
        expectTranslated("transition tip",
                         {std::string(app::ScreenTransition::LOAD_TIP_PREFIX) + std::string(tip)});
    // The single-player transition draws from its own list of tip numbers.
    for (const char* tip : {"1", "5", "6", "10", "13", "15", "16", "17", "19", "20", "21", "22",
                            "23", "24", "25", "27"})
        expectTranslated("single-player transition tip", {std::string("loading_tip_") + tip});
    for (std::string_view word : app::FloatingScoreText::kComboWordKeys)
        expectTranslated("floating score", {std::string(word)});
}

// A quest card reads "<quest name>" formatted with the count and the
// target's text: a tile kind's word or the kingdom's name.
TEST_F(I18nKeysTest, QuestCardsHaveTheirTargetTextsAndArguments) {
    // Without quests the loop over them would check nothing and the test would still pass.
    ASSERT_FALSE(quests_->Dictionary().empty());
    // Serves twice: it gives the words to look up, and it is the list of tile kinds a quest may
    // aim at. A quest for a tile that is not in it fails further down.
    const std::map<app::TileType, std::string> tileWords = {{app::TileType::TileDairy, "dairy"},
                                                            {app::TileType::TileMeat, "meat"},
                                                            {app::TileType::TileGrain, "grain"},
                                                            {app::TileType::TileVeg, "veg"},
                                                            {app::TileType::TileCandy, "candy"}};
    for (const auto& [word, key] : tileWords)
        expectTranslated("quest target", {key});
    // The key is built from the manifest's id, as in kingdom_3_name, so a kingdom added to the
    // manifest needs its name in all six tables.
    for (const auto& [id, kingdom] : kingdoms_->Dictionary())
        expectTranslated("quest target", {"kingdom_" + std::to_string(id) + "_name"});
    for (const auto& [id, quest] : quests_->Dictionary()) {
        // Cards for MatchTiles and WinInKingdom name a target beside the count, so their texts
        // need {0} and {1}. Any other objective is expected to use {0} alone.
        const bool twoArguments = quest.ObjectiveType() == app::QuestObjectiveType::MatchTiles ||
                                  quest.ObjectiveType() == app::QuestObjectiveType::WinInKingdom;
        expectTranslated("quest " + std::to_string(id),
                         {quest.UntranslatedName(), twoArguments ? 2 : 1});
        // TileBlank and -1 mean that there is no target of that kind. The tile is looked at first,
        // and the kingdom id counts only when the tile is blank. Either target must lead to a
        // text: the tile through tileWords, the kingdom through the manifest whose names were
        // checked above. A quest with neither passes.
        if (quest.QuestCollectionTile() != app::TileType::TileBlank) {
            EXPECT_TRUE(tileWords.contains(quest.QuestCollectionTile())) << "quest " << id;
        } else if (quest.QuestCollectionKingdomID() != -1) {
            EXPECT_NE(kingdoms_->Find(quest.QuestCollectionKingdomID()), nullptr) << "quest " << id;
        }
    }
}

// Every label text authored in a template is a key unless it is a value.
TEST_F(I18nKeysTest, TemplateLabelsAreTranslatedOrValues) {
    // A set, so a text used by many templates is looked up once. A failure therefore names the
    // label but not the template it came from.
    std::set<std::string> labels;
    // Held in a std::function because the lambda calls itself, which one declared with auto could
    // not do by its own name.
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            // An object without a type reads as an empty string and is not taken for a label. The
            // check for a string keeps the conversion below from throwing when text holds a number
            // or null.
            if (node.value("type", "") == "Label" && node.contains("text") &&
                node["text"].is_string())
                labels.insert(node["text"].get<std::string>());
            // Goes into every member, those of a label included, since more labels can be nested
            // at any depth.
            for (const auto& [name, child] : node.items())
                walk(child);
        } else if (node.is_array()) {
            for (const auto& child : node)
                walk(child);
        }
    };
    // Counted so that a search that matches no file fails at the end instead of passing with no
    // labels to check.
    std::size_t templates = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(keysAssetsRoot() / "AssetBundles")) {
        // Compares the end of the whole path because the extension has two parts; the path's own
        // extension() would give only ".json".
        if (!entry.path().string().ends_with(".prefab.json")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off. Broken JSON then comes back as a discarded
        // value, and the assertion below can name the file.
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path();
        walk(doc);
        ++templates;
    }
    EXPECT_GT(templates, 0u);
    // Labels that IsValueId accepts are shown as they are and need no entry. The others are looked
    // up with an argument count of 0, so a template label whose text holds a numbered placeholder
    // fails here.
    for (const std::string& label : labels)
        if (!I18n::IsValueId(label)) expectTranslated("template label", {label});
}

TEST_F(I18nKeysTest, EveryTableHasTheEnglishKeySet) {
    // A fixed number, so that a language dropped from the set-up is noticed here.
    ASSERT_EQ(languages_->size(), 6u);
    const I18n::Table& english = languages_->front().table;
    ASSERT_FALSE(english.empty());
    for (const Language& language : *languages_) {
        // Both directions are needed, since equal sizes prove nothing: a key renamed in one
        // language only appears once as missing and once as extra.
        std::vector<std::string> missing, extra;
        for (const auto& [key, text] : english)
            if (!language.table.contains(key)) missing.push_back(key);
        for (const auto& [key, text] : language.table)
            if (!english.contains(key)) extra.push_back(key);
        // The message after the check is evaluated only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(missing.empty())
            << language.name << " lacks " << missing.size() << ", first " << missing.front();
        EXPECT_TRUE(extra.empty()) << language.name << " has " << extra.size()
                                   << " English lacks, first " << extra.front();
    }
}

}  // namespace
