// Every screen of the game: its registry property, its screen id (the
// template's name, and in lower case its package's folder name under
// "AssetBundles/screens/") and the group whose templates are dropped
// together: Hub (before a match scene loads), Match (when the hub comes
// back) or None (kept while the registry lives).
#pragma once

// X(property, id, group)
#define APP_SCREEN_LIST(X)                                               \
    X(LogosScreen, "LogosScreen", Hub)                                   \
    X(InitScreen, "InitScreen", Hub)                                     \
    X(MainHubScreen, "MainHubScreen", Hub)                               \
    X(GameplayMenuScreenPrefab, "GameplayMenuScreen", Match)             \
    X(HelpScreenPrefab, "HelpScreen", Match)                             \
    X(QuitConfirmScreenPrefab, "QuitConfirmScreen", Match)               \
    X(InAppPurchaseScreenPrefab, "InAppPurchaseScreen", None)            \
    X(UpgradeScreen, "UpgradeScreen", Hub)                               \
    X(SecondaryUpgradeScreen, "SecondaryUpgradeScreen", Hub)             \
    X(UpgradeComparison, "UpgradeComparison", Hub)                       \
    X(EndGameScreen, "EndGameScreen", Match)                             \
    X(EndGame1PScreen, "EndGame1PScreen", Match)                         \
    X(TurnIntermissionScreen, "TurnIntermissionScreen", Match)           \
    X(DailyRewardsScreen, "DailyRewardsScreen", Hub)                     \
    X(PvpMatchmakingScreen, "PvpMatchmakingScreen", None)                \
    X(InventoryDisplayScreen, "InventoryDisplayScreen", Hub)             \
    X(PvpDisconnectScreen, "PvpDisconnectScreen", None)                  \
    X(PvpConnectFailScreen, "PvpConnectFailScreen", None)                \
    X(PvpConnectSuccessScreen, "PvpConnectSuccessScreen", None)          \
    X(PromptPurchaseWithDiamonds, "PromptPurchaseWithDiamonds", None)    \
    X(PromptNotEnoughDiamonds, "PromptNotEnoughDiamonds", None)          \
    X(PromptRecipeAlreadyEquipped, "PromptRecipeAlreadyEquipped", Hub)   \
    X(PromptAllRecipeSlotsEquipped, "PromptAllRecipeSlotsEquipped", Hub) \
    X(PromptTruckAlreadyEquipped, "PromptTruckAlreadyEquipped", Hub)     \
    X(PromptItemUnlocked, "PromptItemUnlocked", None)                    \
    X(PromptIncorrectTruck, "PromptIncorrectTruck", Hub)                 \
    X(PromptContinue, "PromptContinue", None)                            \
    X(PromptConfirm, "PromptConfirm", None)                              \
    X(Challenges, "Challenges", Hub)                                     \
    X(SinglePlayer, "SinglePlayer", Hub)                                 \
    X(SinglePlayerLevelConfirm, "SinglePlayerLevelConfirm", Hub)         \
    X(SinglePlayerTransition, "SinglePlayerTransition", None)            \
    X(OutOfMovesPrompt, "OutOfMovesPrompt", None)                        \
    X(RecipeSpentPrompt, "RecipeSpentPrompt", None)                      \
    X(AdvertisementMock, "AdvertisementMock", None)                      \
    X(OfferWall, "OfferWall", None)                                      \
    X(Settings, "Settings", None)                                        \
    X(QuestLog, "QuestLog", None)                                        \
    X(SpecialOffer, "SpecialOffer", Hub)                                 \
    X(QuickBuyPopup, "QuickBuyPopup", None)                              \
    X(IntroTruckSelect, "IntroTruckSelect", Hub)                         \
    X(NoConnection, "NoConnection", None)                                \
    X(Leaderboard, "Leaderboard", Hub)                                   \
    X(ProgressionRewards, "ProgressionRewards", None)                    \
    X(Messages, "Messages", Hub)                                         \
    X(LootGame, "LootGame", Hub)                                         \
    X(NetworkReconnecting, "NetworkReconnecting", None)                  \
    X(TutorialPopup, "TutorialPopup", None)                              \
    X(Transition, "Transition", None)                                    \
    X(Credits, "Credits", Hub)                                           \
    X(ScreenLoading, "ScreenLoading", None)                              \
    X(RematchPrompt, "RematchPrompt", None)                              \
    X(RejoinMatchScreen, "RejoinMatchScreen", None)                      \
    X(CouponScreen, "CouponScreen", Hub)                                 \
    X(PromptCloseAppScreen, "PromptCloseAppScreen", None)                \
    X(NewItemScreen, "NewItemScreen", None)                              \
    X(FacebookConnect, "FacebookConnect", None)                          \
    X(PromptPurchaseWithCoins, "PromptPurchaseWithCoins", None)          \
    X(AvatarCustomizeScreen, "AvatarCustomizeScreen", Hub)               \
    X(RudevezozResults, "RudevezozResults", None)                        \
    X(RudevezozQuestion, "RudevezozQuestion", None)
