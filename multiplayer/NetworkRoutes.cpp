// Where each game message goes and whom a client may speak for in it, registered with the
// transport beside the packet classes. This table is the one authority rule of the game: the
// server judges every message a client sends by its row before any of it is carried out, and
// refuses and counts what does not pass, as it refuses a message that does not decode. Every
// type a client may send has its row; a type no client sends is the server's alone.
//
// A client owns what its host made: its player, and what its machine made beside him (his pets,
// his items, his portal), whose ids carry its host in their top four bits. It may act and
// command only for those; what the server's world holds (monsters, townsfolk, fixed items) the
// server drives, and a client's stand-ins for them send nothing, not even where a teleport put
// them (106 comes only from the machine that owns the character). The one way a client asks
// the server to act on a server object is the quest commands (56 to 60): each machine runs its
// own copy of a quest, and a client's tells the server what to do with a creature or lock a
// fixed item. A message that names a player speaks for him in the field that says who speaks
// (the sender of a trade, quest message or party answer, the player of a heartbeat), which must
// be the client's own player. No client claims a bonus: the server makes each
// from its own world.
//
// What only the game can tell, the session judges (NetworkSession::Refusal): a player record
// only for a player made here, chat not in another host's player's name, an invitation only
// from the client's own player to another player, an answer only to an invitation that went
// out, a trade's message (38 to 43) only from the client's own player to another player here,
// showing what he holds and kept as it passes, the exchange the server's to carry out
// (TradeWindows), a teleport (46) or
// respawn (48) only of the client's own player, one at a time (a teleport only where the server's
// world takes him, TeleportJudge) and a respawn only from the dead, and a party join (107) only for
// the client's own player out of the party he is in, or into a party he accepted, once for each
// acceptance (one who left comes back only by a fresh invitation), for the inviter whose
// invitation it accepted, to lead his own, or by a party's leader for its members. The messages
// that make something on every machine are judged there too, because whether an id is free and
// how much a client holds is the game's to know: an item (32) reads its Item ID, which must be
// the client's and free, its Character ID, one of the client's own characters to carry it, and the
// item, one the server's world granted that character (a purchase); an entity (33) reads
// its ObjectId, the client's and free, and its record, a pet of its hero's skill or a quest's
// spawn; a portal
// (44) reads its ObjectId likewise and its Owner, the client's own player, beside whom it opens; a
// portal's closing (45) reads its ObjectId, which names a portal or its owner, and every portal it
// matches must be the client's player's. Each creation is refused once the client holds what it may
// (ClientHoldings). A remote text (26) reads optionalInsert, the player the text names: 0, the
// client's own, or, only when the Receiver is the client's own player or a member of the party
// he leads, one he invites or puts out; the tag's words are the receiver's own, so the named
// player is all a client can lie about. A wide remote text (27) is the server's alone: its text
// is free, so nothing in it says whom it names, and only the server sees a player leave or can
// ban one. Messages that speak for no one go as addressed.
//
// What the values a message carries may be (a life, a level, an amount, a place) each kind's
// row says beside its route (ClientValues), judged last.
//
// What a client's message costs is bounded in its row: the longest message of its kind (refused
// before it is decoded), and for those that make something or show a text, chat, quest news and
// the market's word to every client, how many a second, so that a client cannot keep the server
// busy with honest-looking ones; the rest have the flood bound. What the server keeps of each kind
// at most is said above its row, so that this table says all a client may send and how much. A
// message the server refused while it carried it out (a creation that made nothing here, past the
// client's share) goes no further: the others would hold what the server lacks.
//
// A client's quest message (17) is news its own machine makes, nothing else: a conversation begun
// (message 3) or a request for what the quests already hold (6), of exactly its kind's words,
// whose sender and player are the client's own and whose condition names one of a loaded quest
// (a request names none), at most 8 a second. Kills, conditions met, spawn pools and condition
// sets are the logic machine's news, which only the server reports: so nothing a client says
// grows what a machine's quests hold, and a request is answered only to the client that asked.
//
// What a client's skill struck is judged as the skill: each target its result, projectile,
// spawn, pet's attack or activation names must be a live character of the server's world, on the
// side the skill takes and within its reach of the actor as the server sees them, and a swing
// takes no more than its count; the rest are cut, counted once, and never struck. A result,
// projectile or spawn is a part of a use the server's copy of its actor could make then, with the
// seed his stream dealt him (which only a use taken takes) and a weapon he wields, or a report of
// what such a part, or a skill's state (100) at such a use, set going (SkillUses); a
// spawn makes only what one of its skill's makes, and a pet's attack names only a pet of the
// client's hero. A hero's
// pickup (86) names an item within his reach of where the server's copy of him can get toward
// it, as alone, or is refused. What a command says its actor does with his things is judged from
// the server's copy of him, as his hand could do it (CommandJudge): he wears, takes off, drops,
// uses or gives up only what he holds there, and no client gives a buff. What only the server's
// own characters command (a fixed item's and a landmark's word, 102 to 105; a team, invincibility
// or anger, a quest creature's report) is the server's alone, and so is a respawn shrine's heal
// of a character (132). Each command kind's row, below, names its judge.
//
// The session's own word is no text: a client answers the server's call of a round of the end
// (127) once its part is done, which the server counts for the host it came from, whatever the
// client calls itself, and only for the round it called last; only the server ends the session
// (128), so no client can end or advance another's.
//
// A machine that cannot take the news as fast as it comes is kept current by what replaces: a
// later players' heartbeat (21, or one player's, 22), time of day (25) or entity's place (106, of
// that entity) replaces one still waiting to go to it. Deaths, spawns, items, actions, commands,
// quests and words never do: each is carried out in turn. Nor does the players' list (23): a
// text that names a player (26) is shown with the name the list before it gave.
#include "engine/CharacterActionPacket.h"
#include "engine/ConnectionManager.h"
#include "multiplayer/BonusPackets.h"
#include "multiplayer/ClaimedPlaces.h"
#include "multiplayer/ClientValues.h"
#include "multiplayer/CommandJudge.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/DeathPenaltyPacket.h"
#include "multiplayer/EngineNetPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/MarketPackets.h"
#include "multiplayer/MessagePackets.h"
#include "multiplayer/PartyPackets.h"
#include "multiplayer/PickupJudge.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/QuestCommandPackets.h"
#include "multiplayer/SessionPackets.h"
#include "multiplayer/SkillSeedsPacket.h"
#include "multiplayer/SkillTargetJudge.h"
#include "multiplayer/SpawnPlayerPacket.h"
#include "multiplayer/TeleportJudge.h"
#include "multiplayer/TradePackets.h"
#include "multiplayer/TradeWindows.h"
#include "quests/QuestNetMsg.h"
#include "quests/QuestRepository.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace GAME {

namespace {
using Rule = ConnectionManager::PacketRule;
// The longest message of each kind a client may send, header included, from what an honest one
// holds: a few words (ids, a place, flags: the longest, a projectile, takes 104 bytes), an action
// with its death handlers' ids, up to three record names or tags of 256 bytes or a line of chat,
// an item with its five record names, a player's record with his status skills, a list of as many
// ids as the world may hold entities (10,000 and what the clients made), and a hero's whole record
// with his inventory and skills.
constexpr uint32_t kWords = 128;
constexpr uint32_t kAction = 256;
constexpr uint32_t kNamed = 1024;
constexpr uint32_t kItem = 2048;
constexpr uint32_t kPlayerRecord = 4096;
constexpr uint32_t kIdList = 64 * 1024;
constexpr uint32_t kHero = 128 * 1024;
// A skill's result names whom its reach holds, a few at a time (SkillTargetJudge holds it to that
// after it is read): a thousand ids, more than a horde, is the most read at all.
constexpr uint32_t kResultList = 4 * 1024;
using To = ConnectionManager::Addressee;
using Speaker = ConnectionManager::Speaker;
using Reader = ConnectionManager::IdReader;

// The reader of one field of a packet class, the class the field's pointer names; the transport
// checks the class by its type.
template <class PacketClass, class Value> PacketClass ClassOf(Value PacketClass::*);
template <auto Field> uint32_t Read(const NetPacket& packet)
{
    using PacketClass = decltype(ClassOf(Field));
    return static_cast<uint32_t>(static_cast<const PacketClass&>(packet).*Field);
}
template <auto Field> constexpr Reader kField = &Read<Field>;
// The entity a state is about, read from what this machine sends, whose class a test or a forger
// may have chosen freely: one of another class is about no one.
uint32_t PlaceSubject(const NetPacket& packet)
{
    const auto* moved = dynamic_cast<const UpdatePositionPacket*>(&packet);
    return moved != nullptr ? moved->entityId : 0;
}
uint32_t HeartbeatSubject(const NetPacket& packet)
{
    const auto* heartbeat = dynamic_cast<const SinglePlayerHeartbeatPacket*>(&packet);
    return heartbeat != nullptr ? heartbeat->player.playerId : 0;
}

uint32_t HeartbeatPlayer(const NetPacket& packet)
{
    return static_cast<const SinglePlayerHeartbeatPacket&>(packet).player.playerId;
}
uint32_t SpawnedPlayer(const NetPacket& packet)
{
    return static_cast<const SpawnPlayerPacket&>(packet).objectId.GetId();
}
// The buyer of a fixed good or a buy-back, in the purchase its messages share.
template <class Packet> uint32_t StaticBuyer(const NetPacket& packet)
{
    return static_cast<const Packet&>(packet).purchase.buyerId;
}
uint32_t BonusReceiver(const NetPacket& packet)
{
    return static_cast<const BonusToClientPacket&>(packet).bonus.receiverId;
}
uint32_t ActingCharacter(const NetPacket& packet)
{
    return static_cast<const CharacterActionPacket&>(packet).ownerId.GetId();
}
// Every config-command packet derives from ActorCommandPacket.
uint32_t CommandedActor(const NetPacket& packet)
{
    return static_cast<const ActorCommandPacket&>(packet).actorId.GetId();
}

// A quest message of a kind a client's machine makes, read whole; null for any other.
std::unique_ptr<QuestNetMsg> ClientQuestNews(const QuestMessagePacket& quest)
{
    const uint32_t type = quest.words.empty() ? QuestNetMsg::ConditionSatisfied : quest.words[0];
    if (quest.isConditionSet ||
        (type != QuestNetMsg::ConversationStart && type != QuestNetMsg::RequestClientData &&
         type != QuestNetMsg::RewardPaid))
        return nullptr;
    std::unique_ptr<QuestNetMsg> news = QuestNetMsg::Create(type);
    return news->ReadWords(quest.words) == quest.words.size() ? std::move(news) : nullptr;
}
bool NamesCondition(const QuestNetMsg& news)
{
    if (news.type == QuestNetMsg::RequestClientData)
        return news.conditionId == QuestNetMsg::kNoCondition;
    const QuestRepository* quests = QuestRepository::GetIfExists();
    return quests != nullptr && quests->FindConditionById(news.conditionId) != nullptr;
}
const char* ClientQuestWords(int fromHost, const NetPacket& packet)
{
    const std::unique_ptr<QuestNetMsg> news =
        ClientQuestNews(static_cast<const QuestMessagePacket&>(packet));
    if (news == nullptr)
        return "quest news only the server sends";
    const auto* talk = dynamic_cast<const QuestNetMsg_ConversationStart*>(news.get());
    if (ConnectionManager::HostOfId(news->sender) != fromHost ||
        (talk != nullptr && ConnectionManager::HostOfId(talk->player) != fromHost))
        return "quest news in another player's name";
    if (!NamesCondition(*news))
        return "names no quest condition";
    // Its own machine pays a player his quest's rewards; the server only checks the claim.
    if (news->type == QuestNetMsg::RewardPaid)
        return QuestRepository::GetIfExists()->JudgeRewardClaim(*news);
    return nullptr;
}

// Whom it goes to: one player's host (read from `player`), or as `addressee` says.
Rule Goes(To addressee, Reader player = nullptr)
{
    Rule rule;
    rule.addressee = addressee;
    rule.player = player;
    return rule;
}
Rule ToPlayer(Reader player)
{
    return Goes(To::Player, player);
}
// Whom a client may speak for in it.
Rule Speaks(Rule rule, Speaker speaks, Reader speaker = nullptr)
{
    rule.speaks = speaks;
    rule.speaker = speaker;
    return rule;
}
Rule ServerOnly(Rule rule)
{
    return Speaks(rule, Speaker::ServerOnly);
}
Rule Own(Rule rule, Reader speaker)
{
    return Speaks(rule, Speaker::Own, speaker);
}
Rule OwnOrServer(Rule rule, Reader speaker)
{
    return Speaks(rule, Speaker::OwnOrServer, speaker);
}
Rule Judged(Rule rule)
{
    return Speaks(rule, Speaker::Listener);
}
// At most `count` of the type from one client in a second.
Rule Limited(Rule rule, uint16_t count)
{
    rule.perSecond = count;
    return rule;
}
// What a client may send of it: messages of at most `bytes`, header included, and at most
// `count` a second (0: as many as the flood bound lets).
Rule Bounded(Rule rule, uint32_t bytes, uint16_t count = 0)
{
    rule.maxBytes = bytes;
    return Limited(rule, count);
}
// A later one replaces one still waiting to go to a machine; with a subject, a later one about
// the same entity. Only what the receiver takes whole, so that the latest makes the earlier
// useless: not an event, a delta or a change whose every step is carried out.
Rule State(Rule rule, Reader subject = nullptr)
{
    rule.state = true;
    rule.subject = subject;
    return rule;
}
// What of it the server carries out, and passes on, is what `cut` leaves of it.
Rule Cut(Rule rule, ConnectionManager::WordsCut cut)
{
    rule.cut = cut;
    return rule;
}
// A place it claims for one of the client's characters is taken only as far as he could go.
Rule Placed(Rule rule, ConnectionManager::WordsCut cut)
{
    return Cut(rule, cut);
}
// What its words may hold beyond the ids the rule reads.
Rule Worded(Rule rule, ConnectionManager::WordsJudge judge)
{
    rule.words = judge;
    return rule;
}
// Its sender the client's own player, judged with what he shows against what he holds; the
// server keeps the trade as it passes, passes on only what changes or confirms a trade it keeps,
// and carries out its exchange (TradeWindows).
template <class Trade> Rule TradeRule(uint16_t count, uint32_t bytes = kWords)
{
    return Cut(Bounded(Judged(ToPlayer(kField<&Trade::receiver>)), bytes, count),
               &TradeWindows::Cut);
}

// As many party changes a second as a leader who leaves a full party sends.
constexpr uint16_t kPartyChangesASecond = ConnectionManager::kMaxClients + 1;

// Replicated actions: the shim runs and passes them on.
constexpr uint32_t kFirstAction = 63;
constexpr uint32_t kLastAction = 78;
// A move or a walk, which starts where its character is said to stand.
constexpr std::initializer_list<uint32_t> kWalks = {65, 66};
// What a hero does with what he walked to: use it, chat or talk to it.
constexpr std::initializer_list<uint32_t> kArrivals = {68, 74, 76};

bool Contains(std::initializer_list<uint32_t> types, uint32_t type)
{
    for (uint32_t listed : types)
        if (listed == type)
            return true;
    return false;
}

// A hero's pickup names an item he can get within reach of (PickupJudge), which may cost path
// searches, its client's (one that needs them past those waits for them): a hero bends once for
// each item, and a bend takes a second, so eight a second leave a slow link room to bunch them.
constexpr uint16_t kPickupsASecond = 8;
static_assert(PickupJudge::kMaxWaiting == kPickupsASecond, "a second's pickups may wait");

// Each command a client may send about its own actor (its hero, his pets, what his skills
// spawned), with the judge of what it names beyond whose it is: the things he holds on the
// server (CommandJudge), the item he bends for (PickupJudge), whom and where a skill strikes
// (SkillTargetJudge), and, last, its values (ClientValues). The shim runs what passes and passes
// it on; what is refused no machine runs. A command only the server's own characters give (a
// boss's or a spirit's team, invincibility and anger, a fixed item's or a landmark's word, a
// quest creature's report) is the server's alone: a client's copies of them think nothing.
std::vector<std::pair<uint32_t, Rule>> CommandRows(const Rule& command, const Rule& listed)
{
    using Judge = CommandJudge;
    using Targets = SkillTargetJudge;
    return {
        {79, Worded(command, &Judge::Attach)},
        {80, Worded(command, &Judge::Detach)},
        // its own pet alone, as the command's run checks
        {81, command},
        {82, Worded(command, &Judge::Held)},
        {83, Worded(command, &Judge::Held)},
        {84, Worded(command, &Judge::Held)},
        {85, Worded(command, &Judge::Relic)},
        {86, Bounded(Cut(command, &PickupJudge::Cut), kWords, kPickupsASecond)},
        {87, Worded(command, &Judge::Buff)},
        {88, Bounded(Cut(listed, &Targets::CutTargetResult), kResultList)},
        // a point each: the server's copy spends his own
        {89, command},
        {90, command},
        {91, command},
        {92, command},
        {93, command},
        // the end of a trap, a stun or a hold his own machine timed
        {94, command},
        {95, command},
        {96, command},
        {97, Cut(command, &Targets::CutProjectile)},
        {98, Cut(listed, &Targets::CutSpawn)},
        // the state of a skill it holds: a level no higher than its most
        {99, Worded(command, &Judge::SkillLevel)},
        // the state of a skill, which may switch on or set going its pulses
        {100, Cut(command, &Targets::CutActiveState)},
        {101, Worded(command, &Judge::Held)},
        {102, ServerOnly(command)},
        {103, ServerOnly(listed)},
        {104, ServerOnly(listed)},
        {105, ServerOnly(listed)},
        // a sound; its pet sent at a foe or to a place; shown or hidden
        {115, command},
        {116, Cut(command, &Targets::CutAllyAttack)},
        {117, command},
        {118, command},
        {119, ServerOnly(command)},
        {120, Cut(command, &Targets::CutActivation)},
        {121, ServerOnly(command)},
        {122, ServerOnly(command)},
        {123, ServerOnly(command)},
        {124, ServerOnly(command)},
        {125, ServerOnly(command)},
        {126, ServerOnly(command)},
    };
}

// A row with what the values of its kind may be (ClientValues).
bool Register(uint32_t type, const Rule& rule)
{
    return ConnectionManager::RegisterPacketRule(type, ClientValues::With(type, rule));
}

bool RegisterRules()
{
    const Rule server = Goes(To::Server);
    const Rule everyone = Goes(To::Everyone);
    const std::pair<uint32_t, Rule> rules[] = {
        // type, where it goes and whom a client may speak for in it, and of a kind a client may
        // send, the longest one and how many a second; above it, what the server keeps of it and
        // who judges it beyond whose it is (the session: NetworkSession::Refusal; the values:
        // ClientValues, for every kind that has a row there)
        // keeps nothing a client says: what it may say is judged by ClientQuestWords and the
        // quests' judge of reward claims (QuestRepository::JudgeRewardClaim)
        {17, Bounded(Worded(Own(ToPlayer(kField<&QuestMessagePacket::receiver>),
                                kField<&QuestMessagePacket::sender>),
                            &ClientQuestWords),
                     kWords, 8)},
        // keeps nothing: shown, and passed on; the session judges its sender's name
        {ChatPacket::kType, Bounded(Judged(everyone), kNamed, 16)},
        // keeps nothing
        {20, Bounded(server, kWords)},
        {21, State(ServerOnly(everyone))},
        // keeps its player's record, replaced, until the server holds him: then its own view;
        // where he stands, ClaimedPlaces
        {22, Placed(State(Bounded(Own(server, &HeartbeatPlayer), kPlayerRecord), &HeartbeatSubject),
                    &ClaimedPlaces::CutHeartbeat)},
        {23, ServerOnly(everyone)},
        // keeps a record for each player made here; the session judges the player
        {24, Bounded(Judged(server), kPlayerRecord)},
        {25, State(ServerOnly(everyone))},
        // keeps nothing: passed on, shown only by the one it is for; the session judges whom it
        // names
        {26, Bounded(Judged(ToPlayer(kField<&RemoteMessagePacket::receiver>)), kNamed, 64)},
        {27, ServerOnly(ToPlayer(kField<&RemoteWMessagePacket::receiver>))},
        {28, ServerOnly(everyone)},
        // keeps an invitation accepted, once for each invitation; PartyConsent judges it
        {29, Bounded(Judged(ToPlayer(kField<&PartyRequestResponsePacket::recipient>)), kWords)},
        // keeps the one player its join made
        {30, Bounded(Own(server, &SpawnedPlayer), kHero)},
        // keep what the client may hold (ClientHoldings) and its share of the world; the session
        // judges the ids (NetworkSessionCreation), an item as granted (ItemGrants), a creature as
        // its hero's pet or a quest's spawn
        {32, Bounded(Judged(everyone), kItem, 40)},
        {33, Bounded(Judged(everyone), kNamed, 20)},
        {34, ServerOnly(everyone)},
        // keep nothing
        {35, Bounded(server, kIdList)},
        {36, Bounded(server, kIdList)},
        {37, ServerOnly(everyone)},
        // keep a trade with one player at a time, what his window holds and the partner's changes
        // he has not acknowledged; TradeWindows judges it. A gold message that changes nothing
        // acknowledges one; the changes a window takes TradeWindows bounds, at 32 a second, so
        // that the partner's machine, which acknowledges each, stays within its own bounds
        {38, TradeRule<TradeInitiatePacket>(8)},
        {39, TradeRule<TradeCancelPacket>(0)},
        {40, TradeRule<TradeSetGoldPacket>(0)},
        {41, TradeRule<TradeAddItemPacket>(TradeWindows::kChangesASecond, kItem)},
        {42, TradeRule<TradeRemoveItemPacket>(TradeWindows::kChangesASecond)},
        {43, TradeRule<TradeFinalizePacket>(16)},
        // keeps one portal listed for each player, and what the client may hold; the session
        // judges its ids, TeleportJudge that it opens beside its player
        {44, Worded(Bounded(Judged(everyone), kNamed, 2), &TeleportJudge::PortalRefusal)},
        // keeps nothing; the session judges whose portal it closes
        {45, Bounded(Judged(everyone), kWords, 4)},
        // keeps one teleport under way for each player, to where the server's world takes him
        // (TeleportJudge), which costs a look over the world: a player travels now and then; the
        // session judges one at a time
        {46, Worded(Bounded(Judged(server), kWords, 4), &TeleportJudge::TeleportRefusal)},
        // keeps nothing
        {47, Bounded(Own(server, kField<&NRLoaderStatePacket::playerId>), kWords)},
        // keeps one respawn under way for each player, and only from the dead (the session), at a
        // respawn point (RespawnPoints)
        {48, Bounded(Judged(server), kWords)},
        // keeps nothing; each sends every client the market's stock
        {49, Bounded(server, kWords, 4)},
        // keep a market for each merchant of the world, and what it sold; the market judges the
        // buyer or seller and the item (MarketServer)
        {50, Bounded(Own(server, kField<&MarketC2SSellBackPacket::buyerId>), kWords)},
        {51, Bounded(Own(server, kField<&MarketC2SPurchaseRequestPacket::buyerId>), kWords)},
        {52, ServerOnly(everyone)},
        {53, ServerOnly(ToPlayer(kField<&MarketS2CPurchaseDeniedPacket::buyerId>))},
        // every machine's copy of the buyer pays
        {54, ServerOnly(everyone)},
        {55, ServerOnly(everyone)},
        // keep the character's order, replacing the last, or the fixed item's lock; the server's
        // creature only as a quest step under way commands it (ClientValues)
        {56, Bounded(OwnOrServer(server, kField<&QuestCommandMovePacket::characterId>), kWords)},
        {57, Bounded(OwnOrServer(server, kField<&QuestCommandWalkPacket::characterId>), kWords)},
        {58, Bounded(OwnOrServer(server, kField<&QuestCommandPlayAnimationPacket::characterId>),
                     kWords)},
        {59,
         Bounded(OwnOrServer(server, kField<&QuestCommandUseSkillPacket::characterId>), kNamed)},
        {60,
         Bounded(OwnOrServer(server, kField<&QuestCommandLockFixedItemPacket::objectId>), kWords)},
        {61, ServerOnly(everyone)},
        // keeps its entity's place, as far as he could go (ClaimedPlaces)
        {106, Placed(State(Bounded(Own(Goes(To::EveryoneButSender),
                                       kField<&UpdatePositionPacket::entityId>),
                                   kWords),
                           &PlaceSubject),
                     &ClaimedPlaces::CutTeleport)},
        // keeps a party for each player, and whose kills still count for whom since they parted
        // (PartyCredit); a join takes two, a leader who leaves one for each member; PartyConsent
        // judges the change
        {107, Bounded(Judged(everyone), kWords, kPartyChangesASecond)},
        // keeps an invitation between two players until it is answered; the session judges it
        {108,
         Bounded(Judged(ToPlayer(kField<&InvitePartyConfigCmdPacket::invitingPlayer>)), kWords)},
        // a trade's gold is the server's to move on every machine, with its items (TradeWindows)
        {112, ServerOnly(everyone)},
        {TradeS2CExchangePacket::kType, ServerOnly(everyone)},
        // every machine's copy of the player earns it, so that all show him alike
        {113, ServerOnly(Goes(To::PlayerAndClients, &BonusReceiver))},
        // the server's alone: it makes each bonus from its own world
        {114, ServerOnly(server)},
        // keeps its host's answer to the last round called
        {HostDonePacket::kType, Bounded(Judged(server), kWords)},
        // a respawn shrine's heal, which every machine's copy of the character takes
        {StrategicMovementHealConfigCmdPacket::kType, ServerOnly(Goes(To::Relayed))},
        {SessionEndsPacket::kType, ServerOnly(everyone)},
        // where the server's copy of an actor's seeds stands, to his machine alone (SkillUses)
        {SkillSeedsPacket::kType, ServerOnly(ToPlayer(kField<&SkillSeedsPacket::actorId>))},
        // what a hero's death cost him on the server, which every machine's copy of him pays
        {DeathPenaltyPacket::kType, ServerOnly(everyone)},
        // keeps nothing but what the sale takes from the seller and pays him; each sale asked is
        // answered, the price to every machine (each pays its copy of the seller), a refusal to
        // the seller alone; the market judges the seller and the item
        {MarketC2SSaleRequestPacket::kType,
         Bounded(Own(server, kField<&MarketC2SSaleRequestPacket::sellerId>), kWords, 64)},
        {MarketS2CSaleConfirmationPacket::kType, ServerOnly(everyone)},
        {MarketS2CSaleDeniedPacket::kType,
         ServerOnly(ToPlayer(kField<&MarketS2CSaleDeniedPacket::sellerId>))},
        // keeps, until the stock is rolled again, what each player sold the market (his to buy
        // back) and bought of its fixed goods and buy-backs (its price his again as he sells it);
        // each purchase asked is answered as a sale is; a buyer's window asks for one good
        // at a time and waits for the answer; the market judges the buyer and the good
        {MarketC2SStaticPurchaseRequestPacket::kType,
         Bounded(Own(server, &StaticBuyer<MarketC2SStaticPurchaseRequestPacket>), kWords, 16)},
        {MarketS2CStaticPurchaseConfirmationPacket::kType, ServerOnly(everyone)},
        {MarketS2CStaticPurchaseDeniedPacket::kType,
         ServerOnly(ToPlayer(&StaticBuyer<MarketS2CStaticPurchaseDeniedPacket>))},
        // why a purchase of the stock is refused, to the buyer as its refusal (53) goes
        {MarketS2CPurchaseRefusalPacket::kType,
         ServerOnly(ToPlayer(kField<&MarketS2CPurchaseRefusalPacket::buyerId>))},
    };
    bool all = true;
    for (const auto& [type, rule] : rules)
        all = Register(type, rule) && all;
    // An action or command, for its own character or actor; keeps what it does there (what it
    // makes counts toward the client's share).
    const Rule action = Bounded(Own(Goes(To::Relayed), &ActingCharacter), kAction);
    for (uint32_t type = kFirstAction; type <= kLastAction; ++type)
        all =
            Register(type, Contains(kWalks, type) ? Placed(action, &ClaimedPlaces::CutWalkStart)
                           : Contains(kArrivals, type) ? Placed(action, &ClaimedPlaces::CutArrival)
                                                       : action) &&
            all;
    const Rule command = Own(Goes(To::Relayed), &CommandedActor);
    for (const auto& [type, rule] :
         CommandRows(Bounded(command, kNamed), Bounded(command, kIdList)))
        all = Register(type, rule) && all;
    return all;
}

[[maybe_unused]] const bool networkRoutesRegistered = RegisterRules();
} // namespace

} // namespace GAME
