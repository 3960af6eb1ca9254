// The customer lines and the serve. Each side has a line of four: place 0
// is served next, places 1 and 2 wait behind it, place 3 waits off-stage and
// walks in when the line steps up. After a move, once the board is idle and
// the move's food has landed, the turn owner's avatar serves the head
// customer; its heart flies to the likes meter, it walks off back to the
// pool and the line steps up. The turn hand-over waits on the flags and is
// resumed by PlayerManager::OnCustomersServed.
//
// Nine customers exist for two lines of four; rapid recipe bites can draw
// faster than walking customers return, so an empty pool grows by one
// fresh customer instead of failing.
#include <algorithm>

#include "app/avatar/PlayerSpine.h"
#include "app/battle/BattleManager.h"
#include "app/battle/CustomerSpine.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/StageRandom.h"
#include "app/common/AppState.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "engine/assets/template.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/track_entry.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {

namespace {

// Seconds the served customer takes to leave at normal pace. MoveCustomersInLine multiplies it by
// its speed argument, which acts as a time factor: 0.5 gives 0.375 seconds.
constexpr float kWalkOff = 0.75f;
constexpr float kHeartFirstLegY = 150;
constexpr float kHeartFirstLeg = 0.3f;
constexpr float kHeartSecondLeg = 0.65f;
constexpr float kLikeBurstLifetime = 1;

// Anchored positions for one side of the stage. place[0] belongs to the head of the line, a
// newcomer starts from entry, and the served customer walks to exit.
struct Places {
    eng::Vec2 place[3];
    eng::Vec2 entry, exit;
};
constexpr Places kLocal{{{-670, 95}, {-440, 115}, {-210, 144}}, {150, 165}, {150, 30}};
constexpr Places kLocalTablet{{{-700, 45}, {-500, 75}, {-265, 95}}, {150, 165}, {150, 30}};
constexpr Places kRemote{{{670, 95}, {440, 115}, {210, 144}}, {-150, 165}, {-150, 30}};
constexpr Places kRemoteTablet{{{700, 45}, {500, 75}, {265, 95}}, {-150, 165}, {-150, 30}};
// In single player the tablet flag plays no part in the choice of places. Both sides share the
// entry and exit at x 850: the local line stands to the left of it, the other line to the right.
constexpr Places kSingleLocal{{{100, 95}, {320, 115}, {540, 144}}, {850, 165}, {850, 30}};
constexpr Places kSingleRemote{{{1670, 95}, {1440, 115}, {1210, 144}}, {850, 165}, {850, 30}};

Player* turnOwner(const eng::World& world) {
    const PlayerManager* players = MatchContext::PlayersIn(world);
    return players ? players->TurnOwner().get() : nullptr;
}

// Tests that the objective is present, not that meals remain. A total that has dropped to 0 still
// counts, so ServeCustomer keeps its double speed then too.
bool tracksServeMeals(const Player* player) {
    return player && player->Score().ObjectiveTotals().count(SinglePlayerObjectiveType::ServeMeals);
}

// A burst of a few particles where no template is set.
eng::GameObject* defaultBurst(eng::World& world, eng::GameObject* parent, const char* name,
                              int children) {
    eng::GameObject* root = world.createUIObject(name, parent);
    auto make = [](eng::GameObject* at) {
        auto* ps = at->addComponent<eng::ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.4f;
        ps->startLifetime = 0.6f;
    };
    make(root);
    // The root already carries a system of its own, so 0 children gives a single burst and 4 gives
    // five systems, four of them where playServedBurst looks for parts to tint.
    for (int i = 0; i < children; ++i)
        make(world.createUIObject(name, root));
    return root;
}

}  // namespace

// n counts from 1 at the head of the line: 2 and 3 give the places behind it, and any other number
// falls back to the head's place.
eng::Vec2 BattleManager::GetLocalCustomerPos(int n) const {
    const Places& p = isTabletAspectRatio_ ? kLocalTablet : kLocal;
    return p.place[n == 2 ? 1 : n == 3 ? 2 : 0];
}

eng::Vec2 BattleManager::GetRemoteCustomerPos(int n) const {
    const Places& p = isTabletAspectRatio_ ? kRemoteTablet : kRemote;
    return p.place[n == 2 ? 1 : n == 3 ? 2 : 0];
}

std::vector<eng::Ref<CustomerSpine>>& BattleManager::lineOf(bool local) {
    return local ? localLine_ : remoteLine_;
}

bool BattleManager::PlayerServingNow() const {
    const PlayerSpine* avatar = avatarOf(turnOwnerIsLocal());
    return avatar && avatar->FlagServing();
}

// --- the pool and the lines ---------------------------------------------------------

void BattleManager::setAnchored(CustomerSpine* customer, eng::Vec2 at) {
    if (eng::RectTransform* rect = customer ? customer->transform().asRect() : nullptr)
        rect->setAnchoredPosition(at);
}

void BattleManager::park(CustomerSpine* customer) {
    setAnchored(customer, kParked);
}

// Builds one customer, from a template or as a bare object, and leaves it parked in the pool. The
// two look fields are filled before the rig is set, since SetupSkin reads them when it picks
// clothes.
CustomerSpine* BattleManager::newCustomerPoolSpine(const std::shared_ptr<const eng::Template>& tmpl,
                                                   eng::Image* heart) {
    eng::GameObject* object =
        tmpl ? eng::instantiate(world(), *tmpl, &backgroundParent->gameObject()) : nullptr;
    if (!object) {
        object = world().createUIObject("Customer", &backgroundParent->gameObject());
        object->rectTransform()->setSizeDelta({300, 500});
    }
    CustomerSpine* customer = object->getComponent<CustomerSpine>();
    if (!customer) customer = object->addComponent<CustomerSpine>();
    customer->lookSinglePlayer = singlePlayer();
    const Save::PlayerData* player = Database::PlayerData();
    customer->lookKingdom = player ? player->KingdomID() : 0;
    if (customerRig_ && !customer->HasRig()) customer->SetSkeletonData(customerRig_);
    if (eng::RectTransform* rect = object->rectTransform()) {
        rect->setAnchors({0.5f, 0}, {0.5f, 0});
        rect->setPivot({0.5f, 0});
    }
    park(customer);
    // The negative x mirrors the figure; SetFacing later keeps the size and changes the sign.
    // Tablets get a fixed 0.55, while elsewhere the template's own scale is reduced, so a scale of
    // 1 becomes -0.8 by 0.8.
    const eng::Vec3 s = object->transform().localScale();
    object->transform().setLocalScale(isTabletAspectRatio_
                                          ? eng::Vec3{-0.55f, 0.55f, s.z}
                                          : eng::Vec3{-(s.x * 0.8f), s.y * 0.8f, s.z});
    customer->PlayCustomerIdle();
    customer->AddHeart(heart);
    // The pool holds customers free to be drawn, while allCustomers_ also lists those standing in
    // a line. The index in allCustomers_ is the customer's id, so reordering or erasing entries
    // there would break ids already handed out.
    customerPool_.emplace_back(customer);
    allCustomers_.emplace_back(customer);
    return customer;
}

int BattleManager::CustomerId(const CustomerSpine* customer) const {
    for (std::size_t i = 0; i < allCustomers_.size(); ++i)
        if (customer && allCustomers_[i].get() == customer) return static_cast<int>(i);
    return -1;
}

CustomerSpine* BattleManager::CustomerById(int id) const {
    if (id < 0 || id >= static_cast<int>(allCustomers_.size())) return nullptr;
    return allCustomers_[static_cast<std::size_t>(id)].get();
}

// Returns false when the turn owner has no head customer. Otherwise eaten gets the customer's id,
// either at once or when the bite ends. The line itself does not move here.
bool BattleManager::FrontCustomerEat(float speed, std::function<void(int)> eaten) {
    CustomerSpine* customer = CurrentCustomer();
    if (!customer) return false;
    ++recipeBites_;
    const int id = CustomerId(customer);
    eng::TrackEntry* bite = customer->PlayEat(speed);
    if (!bite) {
        // No rig to time the bite: it is eaten at once.
        if (eaten) eaten(id);
        return true;
    }
    bite->onComplete.add([id, eaten = std::move(eaten)](eng::TrackEntry&) {
        if (eaten) eaten(id);
    });
    return true;
}

// Moves a random customer from the pool to the back of the given line. Its active state and
// clothes are not touched, so a figure switched off after its last walk stays off until
// MoveCustomersInLine brings it in.
CustomerSpine* BattleManager::getCustomerFromPool(eng::Vec2 at, float facing, eng::Image* heart,
                                                  std::vector<eng::Ref<CustomerSpine>>& line) {
    // References to destroyed customers turn null. They are cleared first so that the emptiness
    // test and the random index count living customers.
    customerPool_.erase(std::remove_if(customerPool_.begin(), customerPool_.end(),
                                       [](const eng::Ref<CustomerSpine>& c) { return !c; }),
                        customerPool_.end());
    if (customerPool_.empty()) {
        // Customers are still walking off: one more joins the stage.
        if (!loggedEmptyPool_)
            eng::Log::info("[BattleManager] The customer pool is empty; a customer is added");
        loggedEmptyPool_ = true;
        ++poolReuses_;
        // This draw needs at least one entry in customerPrefabs_. The new customer lands in the
        // pool, so the common path below picks it as the sole candidate, at index 0.
        const int body = StageRandom::Int(0, static_cast<int>(customerPrefabs_.size()) - 1);
        newCustomerPoolSpine(customerPrefabs_[static_cast<std::size_t>(body)], heart);
    }
    const int index = StageRandom::Int(0, static_cast<int>(customerPool_.size()) - 1);
    CustomerSpine* customer = customerPool_[static_cast<std::size_t>(index)].get();
    customerPool_.erase(customerPool_.begin() + index);
    setAnchored(customer, at);
    customer->SetFacing(facing);
    customer->AddHeart(heart);
    line.emplace_back(customer);
    return customer;
}

// Does not look for duplicates. A customer must have left its line and be returned once, or the
// same figure could be drawn for two places.
void BattleManager::putCustomerInPool(CustomerSpine* customer) {
    if (!customer) return;
    customerPool_.emplace_back(customer);
    park(customer);
}

// Fills the pool before a line draws from it. The first heart is provisional, because
// getCustomerFromPool replaces it with the heart of the place. A heart list used here must hold
// four entries, one per customer in the line.
void BattleManager::buildCustomerLines() {
    eng::Image* firstHeart = player1HeartImages[0];
    for (const auto& tmpl : customerPrefabs_)
        newCustomerPoolSpine(tmpl, firstHeart);

    auto build = [&](std::vector<eng::Ref<CustomerSpine>>& line, const Places& places, float facing,
                     const std::vector<eng::Image*>& hearts, bool tabletSide, bool local) {
        line.clear();
        for (int i = 0; i < 3; ++i) {
            const eng::Vec2 at = singlePlayer() ? places.place[i]
                                 : local        ? GetLocalCustomerPos(i + 1)
                                                : GetRemoteCustomerPos(i + 1);
            getCustomerFromPool(at, facing, hearts[static_cast<std::size_t>(i)], line);
        }
        // The fourth customer is drawn now but parked, so that the first line move already has a
        // newcomer to dress and bring in.
        getCustomerFromPool(kParked, facing, hearts[3], line);
        (void)tabletSide;
    };
    build(localLine_, singlePlayer() ? kSingleLocal : kLocal, LOCAL_FACING, player1HeartImagesList_,
          isTabletAspectRatio_, true);
    if (hasOtherPlayer())
        build(remoteLine_, singlePlayer() ? kSingleRemote : kRemote, REMOTE_FACING,
              player2HeartImagesList_, isTabletAspectRatio_, false);
}

CustomerSpine* BattleManager::CurrentCustomer() const {
    const auto& line = turnOwnerIsLocal() ? localLine_ : remoteLine_;
    return line.empty() ? nullptr : line.front().get();
}

CustomerSpine* BattleManager::GetCustomerAt(int index) const {
    const auto& line = turnOwnerIsLocal() ? localLine_ : remoteLine_;
    if (index < 0 || index >= kLineLength || index >= static_cast<int>(line.size())) {
        eng::Log::warning("WARNING! Customer requested does not exist.");
        return nullptr;
    }
    return line[static_cast<std::size_t>(index)].get();
}

// --- the serve --------------------------------------------------------------------

void BattleManager::PrepServeStart(bool isTurnOwnerLocal) {
    ++prepServeCalls_;
    lastPrepServeLocal_ = isTurnOwnerLocal;
    if (PlayerServingNow()) return;
    if (PlayerSpine* avatar = avatarOf(isTurnOwnerLocal)) avatar->PrepServeStart();
}

// Arms the serve: ServeCustomer tests FlagWaitingToServe before anything else and returns at once
// without it. While the turn owner's avatar is serving, the call does nothing, so a running serve
// does not arm another.
void BattleManager::ServeCustomerStart(bool isTurnOwnerLocal) {
    if (PlayerServingNow()) return;
    FlagWaitingToServe = true;
    if (PlayerSpine* avatar = avatarOf(isTurnOwnerLocal)) avatar->PlayServeCustomerStart();
    FlagPlayerServing = PlayerServingNow();
}

// Retries a serve that was put off. It goes through once the board is marked idle, as
// ServeCustomer does, or without that mark when the turn owner has the ServeMeals objective.
void BattleManager::TryServingCustomer() {
    if (visualGridIsIdle_ || tracksServeMeals(turnOwner(world())))
        ServeCustomer(turnOwnerIsLocal());
}

void BattleManager::ServeCustomer(bool isTurnOwnerLocal) {
    if (!FlagWaitingToServe) return;
    // The mark is set before the food check. If food is still on its way, the method leaves with
    // both the mark and FlagWaitingToServe set, so a later TryServingCustomer can get through.
    // Once the serve starts both are cleared, and a repeated call returns at the top.
    visualGridIsIdle_ = true;
    if (WaitingToFeedCustomers()) return;
    visualGridIsIdle_ = false;
    FlagWaitingToServe = false;
    FlagServingCustomers = true;

    float speed = 1;
    if (Player* owner = turnOwner(world()); tracksServeMeals(owner)) {
        speed = 2;
        const auto& totals = owner->Score().ObjectiveTotals();
        auto it = totals.find(SinglePlayerObjectiveType::ServeMeals);
        if (it != totals.end() && it->second <= 0)
            owner->Score().OverrideCustomerRequest(TileType::TileBlank, 0);
    }
    const auto& line = lineOf(isTurnOwnerLocal);
    CustomerSpine* head = line.empty() ? nullptr : line.front().get();
    // The head is looked up again when the avatar calls this, as the line may have changed. The
    // heart goes first because MoveCustomersInLine takes the head off the line. Speed is a rate
    // but the line move wants a time factor, so 2 becomes 0.5.
    auto done = [self = eng::Ref<BattleManager>(this), isTurnOwnerLocal, speed] {
        if (!self) return;
        const auto& served = self->lineOf(isTurnOwnerLocal);
        CustomerSpine* customer = served.empty() ? nullptr : served.front().get();
        if (!self->singlePlayer()) self->MoveHeartToBar(customer, isTurnOwnerLocal);
        self->MoveCustomersInLine(isTurnOwnerLocal, 1 / speed, false);
    };
    if (PlayerSpine* avatar = avatarOf(isTurnOwnerLocal))
        avatar->PlayServeCustomer(head, std::move(done), speed);
    else
        done();
    FlagPlayerServing = PlayerServingNow();
}

// --- the heart --------------------------------------------------------------------

void BattleManager::MoveHeartToBar(CustomerSpine* customer, bool isTurnOwnerLocal) {
    if (!customer || !backgroundParent) return;
    ++heartsSent_;
    customer->ShowHeart();
    eng::Image* heart = customer->HeartImage();
    if (!heart) return;

    std::shared_ptr<const eng::Template> burst = likePSRemote;
    if (isTurnOwnerLocal) {
        // The local side has three bursts, chosen by the share the meter reports: 0.4 gives
        // likePSLocal3, 0.2 gives likePSLocal2, and 0.15 or less gives likePSLocal1. A value of
        // exactly 0.3 still falls in the middle step.
        const LikeMeter* meter = LikeMeterObj();
        const float pending = meter ? meter->PercentageBarToFillLocal() : 0;
        burst = pending > 0.3f ? likePSLocal3 : pending > 0.15f ? likePSLocal2 : likePSLocal1;
    }
    eng::GameObject* like = burst ? eng::instantiate(world(), *burst, &customer->gameObject())
                                  : defaultBurst(world(), &customer->gameObject(), "LikeBurst", 0);
    if (like) {
        like->transform().setPosition(heart->transform().position());
        world().destroy(like, kLikeBurstLifetime);
    }

    eng::Image* fill = isTurnOwnerLocal ? localPlayerFill : remotePlayerFill;
    if (!fill)
        if (const LikeMeter* meter = LikeMeterObj()) fill = meter->SideFill(isTurnOwnerLocal);
    // If no fill image is found, this stays the target and the second leg brings the heart back to
    // where it started.
    eng::Vec2 second = heart->transform().localPosition().xy();
    if (fill) {
        // Finds the moving edge of the bar, measured from its centre. With w 400 and f 0.25 the
        // local offset is 100 - 200 = -100 and the other side's is 200 - 100 = 100, because the
        // bars fill from opposite ends. This relies on the fill's position being its centre.
        const float w = fill->transform().asRect() ? fill->transform().asRect()->rect().width : 0;
        const float f = fill->fillAmount();
        const float offset = isTurnOwnerLocal ? w * f - w / 2 : w / 2 - w * f;
        const eng::Vec3 local =
            backgroundParent->inverseTransformPoint(fill->transform().position());
        second = {local.x + offset, local.y};
    }
    const eng::Vec2 first{heart->transform().localPosition().x, kHeartFirstLegY};
    startRoutine(HeartFlight(customer, heart, first, second, isTurnOwnerLocal));
}

// Each leg starts from wherever the heart is, and separate curves for x and y can bend the path.
// If the heart is destroyed on the way the loops end, but OnHeartTweenFinish is still called, so
// the meter does not miss its update.
eng::Routine BattleManager::HeartFlight(eng::Ref<CustomerSpine> customer,
                                        eng::Ref<eng::Image> heart, eng::Vec2 firstLeg,
                                        eng::Vec2 secondLeg, bool local) {
    for (int leg = 0; leg < 2 && heart; ++leg) {
        const eng::Vec2 start = heart->transform().localPosition().xy();
        const eng::Vec2 end = leg == 0 ? firstLeg : secondLeg;
        const float duration = leg == 0 ? kHeartFirstLeg : kHeartSecondLeg;
        float elapsed = 0;
        while (heart && elapsed < duration) {
            elapsed += world().time().deltaTime;
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            heart->transform().setLocalPosition({start.x + (end.x - start.x) * heartPathCurveX(t),
                                                 start.y + (end.y - start.y) * heartPathCurveY(t),
                                                 500});
            // There is no wait after a leg's last step, so the second leg begins in the same
            // frame.
            if (elapsed < duration) co_await eng::nextFrame();
        }
    }
    OnHeartTweenFinish(customer.get(), local);
}

void BattleManager::OnHeartTweenFinish(CustomerSpine* customer, bool local) {
    if (customer) customer->HideHeart();
    const PlayerManager* players = MatchContext::PlayersIn(world());
    if (players && players->DisableMeterFill()) return;
    if (LikeMeter* meter = LikeMeterObj()) {
        if (local)
            meter->LocalPlayerUpdateFillBar();
        else
            meter->RemotePlayerUpdateFillBar();
    }
}

// --- the line move ---------------------------------------------------------------

void BattleManager::MoveCustomersInLine(bool isTurnOwnerLocal, float speed, bool isRecipeAnim) {
    // The next request is queued before the match-end test, so this happens even when the
    // customers no longer walk.
    if (Player* owner = turnOwner(world())) owner->Score().EnqueueCustomerRequest();
    const PlayerManager* players = MatchContext::PlayersIn(world());
    if (players && players->IsMatchEnd()) return;
    auto& line = lineOf(isTurnOwnerLocal);
    // A line that lost customers (destroyed with the scene) is topped up first.
    line.erase(std::remove_if(line.begin(), line.end(),
                              [](const eng::Ref<CustomerSpine>& c) { return !c; }),
               line.end());
    const auto& hearts = isTurnOwnerLocal ? player1HeartImagesList_ : player2HeartImagesList_;
    // The steps below index places 0 to 3 directly, so the line must be full. A line of two takes
    // the heart at index 2 for its third customer, and the remainder keeps the index inside a
    // shorter heart list.
    while (static_cast<int>(line.size()) < kLineLength)
        getCustomerFromPool(kParked, isTurnOwnerLocal ? LOCAL_FACING : REMOTE_FACING,
                            hearts.empty() ? nullptr : hearts[line.size() % hearts.size()], line);

    const Places& places = singlePlayer()     ? (isTurnOwnerLocal ? kSingleLocal : kSingleRemote)
                           : isTurnOwnerLocal ? (isTabletAspectRatio_ ? kLocalTablet : kLocal)
                                              : (isTabletAspectRatio_ ? kRemoteTablet : kRemote);
    const float facing = isTurnOwnerLocal ? LOCAL_FACING : REMOTE_FACING;

    CustomerSpine* head = line[0].get();
    head->PlayWalk();
    head->SetFacing(-facing);
    // The head is off the line by the time this callback runs, and it enters the pool only then,
    // so getCustomerFromPool cannot draw a figure that is still walking off.
    startRoutine(TweenToAnchoredPosition(
        &head->gameObject(), places.exit, kWalkOff * speed, &easeInAnimCurve, nullptr,
        [self = eng::Ref<BattleManager>(this), who = eng::Ref<CustomerSpine>(head), isRecipeAnim,
         isTurnOwnerLocal] {
            if (!self) return;
            if (CustomerSpine* c = who.get()) {
                c->PlayResumeIdle();
                c->gameObject().setActive(false);
                self->putCustomerInPool(c);
            }
            // A recipe's line move ends here. An ordinary serve goes on to count the customer,
            // clear the flag and report to PlayerManager.
            if (!isRecipeAnim) self->finishCustomerLineMove(isTurnOwnerLocal);
        },
        false, 0));
    // The middle customers step up one place: line[1] walks to place[0] and line[2] to place[1].
    // Their indexes change later, with the erase below.
    for (int i = 1; i <= 2; ++i) {
        CustomerSpine* c = line[static_cast<std::size_t>(i)].get();
        c->PlayWalk();
        startRoutine(TweenToAnchoredPosition(
            &c->gameObject(), places.place[i - 1], WALK_SPEED * speed, nullptr, nullptr,
            [who = eng::Ref<CustomerSpine>(c)] {
                if (who) who->PlayResumeIdle();
            },
            false, 0));
    }
    // The waiting customer is dressed anew while still off-stage, so a reused figure can come back
    // looking different. It must stand at the entry before its walk starts, because the tween
    // begins from the current position.
    CustomerSpine* next = line[3].get();
    next->SetupSkin(false);
    next->PlayCustomerIdle();
    next->PlayWalk();
    next->gameObject().setActive(true);
    next->SetFacing(facing);
    setAnchored(next, places.entry);
    startRoutine(TweenToAnchoredPosition(
        &next->gameObject(), places.place[2], WALK_SPEED * speed, nullptr, nullptr,
        [who = eng::Ref<CustomerSpine>(next)] {
            if (who) who->PlayResumeIdle();
        },
        false, 0));
    // Gives each of the four its own depth, from 10 for the leaving head to 13 for the newcomer.
    // The head is included because the erase comes afterwards.
    for (std::size_t i = 0; i < line.size(); ++i) {
        eng::Vec3 p = line[i]->transform().localPosition();
        p.z = static_cast<float>(i) + 10;
        line[i]->transform().setLocalPosition(p);
    }
    // The leaver's heart passes to the customer drawn for the back of the line, so the same images
    // go round. The facing given here is temporary: it is set again when that customer walks in.
    eng::Image* heart = head->HeartImage();
    line.erase(line.begin());
    getCustomerFromPool(kParked, REMOTE_FACING, heart, line);
}

// Covers the current turn owner's line. PlayEat leaves its speed on the whole skeleton, so after a
// fast bite a customer would go on animating fast without this.
void BattleManager::ResetCustomerTimeScales() {
    for (const auto& c : lineOf(turnOwnerIsLocal()))
        if (c) c->ResetAnimTimeScale();
}

void BattleManager::finishCustomerLineMove(bool ownerLocal) {
    ++customersServed_;
    // The end screen's stats and the end-of-match analytics read the
    // server's own count.
    if (PlayerManager* manager = MatchContext::PlayersIn(world()))
        if (Player* server = (ownerLocal ? manager->LocalPlayer() : manager->OtherPlayer()).get())
            ++server->CustomersServed;
    ResetCustomerTimeScales();
    // The flag goes down before the call below, so that whatever the call resumes no longer sees a
    // serve under way.
    FlagServingCustomers = false;
    if (PlayerManager* manager = MatchContext::PlayersIn(world())) manager->OnCustomersServed();
}

// Ends serving without a line move: the three flags are dropped, no customer is counted, and
// PlayerManager is told so that the turn can go on.
void BattleManager::FinishServing() {
    FlagServingCustomers = FlagWaitingToServe = false;
    visualGridIsIdle_ = false;
    if (PlayerManager* manager = MatchContext::PlayersIn(world())) manager->OnCustomersServed();
}

// --- the per-frame move -------------------------------------------------------------

eng::Routine BattleManager::TweenToAnchoredPosition(eng::Ref<eng::GameObject> target, eng::Vec2 end,
                                                    float duration,
                                                    const eng::AnimationCurve* positionCurve,
                                                    const eng::AnimationCurve* scaleCurve,
                                                    std::function<void()> onDone,
                                                    bool serveOnFirstFrame, float delay) {
    // Looked up afresh on each use, since the object may be destroyed during a wait. In that case
    // the routine ends without calling onDone.
    auto rect = [&target]() -> eng::RectTransform* {
        return target ? target->transform().asRect() : nullptr;
    };
    if (!rect()) co_return;
    const eng::Vec2 start = rect()->anchoredPosition();
    target->setActive(true);
    float elapsed = 0;
    while (elapsed < delay) {
        elapsed += world().time().deltaTime;
        co_await eng::nextFrame();
    }
    elapsed = 0;
    bool first = true;
    while (rect() && elapsed < duration) {
        elapsed += world().time().deltaTime;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float p = positionCurve ? positionCurve->evaluate(t) : t;
        rect()->setAnchoredPosition(start + (end - start) * p);
        if (scaleCurve) {
            const float s = scaleCurve->evaluate(t);
            rect()->setLocalScale({s, s, 1});
        }
        // Fires once per tween, after the first position has been set, and for whichever side owns
        // the turn at that moment.
        if (first && serveOnFirstFrame) ServeCustomerStart(turnOwnerIsLocal());
        first = false;
        if (elapsed < duration) co_await eng::nextFrame();
    }
    if (!rect()) co_return;
    // A zero duration skips the loop, so the end is set here. With a positive duration the last
    // step at t 1 reaches it, which needs a position curve that evaluates to 1 there.
    if (duration <= 0) rect()->setAnchoredPosition(end);
    if (onDone) onDone();
    co_await eng::endOfFrame();
}

// --- the served-customer burst ---------------------------------------------------------

void BattleManager::ExecuteCustomerServedParticle(TileType type, eng::Vec3 worldPosition) {
    Player* owner = turnOwner(world());
    if (!tracksServeMeals(owner) || type != owner->Score().GetCurrentCustomerRequest()) return;
    playServedBurst(type, worldPosition);
}

void BattleManager::playServedBurst(TileType type, eng::Vec3 worldPosition) {
    if (!recipeCanvas) return;
    eng::GameObject* burst =
        serveCustomerSuccessParticle
            ? eng::instantiate(world(), *serveCustomerSuccessParticle, &recipeCanvas->gameObject())
            : defaultBurst(world(), &recipeCanvas->gameObject(), "ServeCustomerSuccess", 4);
    if (!burst) return;
    ++servedBursts_;
    burst->transform().setPosition(worldPosition);
    const eng::Color colour = GetTileColor(type);
    // Tints direct children, four at most, and passes over those without a particle system. A
    // system on the root itself keeps its colour.
    const int children = std::min(4, burst->transform().childCount());
    for (int i = 0; i < children; ++i)
        if (auto* ps =
                burst->transform().child(i)->gameObject().getComponent<eng::ParticleSystem>())
            ps->startColor = colour;
    // Made here, it goes once it has played.
    world().destroy(burst, kLikeBurstLifetime);
}

}  // namespace app
