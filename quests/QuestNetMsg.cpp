/*
 * Flattens quest network messages to and from lists of 32-bit words and builds the right message
 * kind for a received type. The base reads and writes the three-word header. Create picks the kind
 * whose ReadWords can take the remaining words. The proxy-spawn kind carries two id lists, each
 * preceded by its count, and checks both counts against the list before it copies anything.
 */
#include "quests/QuestNetMsg.h"

namespace GAME {

namespace {

// The words from `first` on, as many as `count`, or false when the list holds fewer.
bool HasWords(const std::vector<uint32_t>& words, uint64_t first, uint64_t count)
{
    // Counted in 64 bits, so a count from another machine cannot wrap: first 5 plus count
    // 0xFFFFFFFF stays near four billion and fails the test.
    return first + count <= words.size();
}

} // namespace

void QuestNetMsg::WriteWords(std::vector<uint32_t>& words) const
{
    words.push_back(type);
    words.push_back(conditionId);
    words.push_back(sender);
}

size_t QuestNetMsg::ReadWords(const std::vector<uint32_t>& words)
{
    // Any shorter list leaves every field unchanged.
    if (!HasWords(words, 0, kHeaderWords))
        return 0;
    type = words[0];
    conditionId = words[1];
    sender = words[2];
    return kHeaderWords;
}

std::unique_ptr<QuestNetMsg> QuestNetMsg::Clone() const
{
    return std::make_unique<QuestNetMsg>(*this);
}

// The type is stored after construction, so KillCreature and KillCreatureHerd share
// QuestNetMsg_Kill and differ only in it.
std::unique_ptr<QuestNetMsg> QuestNetMsg::Create(uint32_t type)
{
    std::unique_ptr<QuestNetMsg> message;
    switch (type) {
    case ConditionSatisfied:
    case RequestClientData:
    case RewardPaid:
        message = std::make_unique<QuestNetMsg>();
        break;
    case KillCreature:
    case KillCreatureHerd:
        message = std::make_unique<QuestNetMsg_Kill>();
        break;
    case KillAllCreaturesFromProxy:
        message = std::make_unique<QuestNetMsg_KillAllCreaturesFromProxy>();
        break;
    case ConversationStart:
        message = std::make_unique<QuestNetMsg_ConversationStart>();
        break;
    case ProxySpawn:
        message = std::make_unique<QuestNetMsg_ProxySpawn>();
        break;
    default:
        return nullptr;
    }
    message->type = type;
    return message;
}

// Layout is header, nameIndex, count A, A ids, count B, B ids; proxyId is not written. Two
// primaries and one accessory take 3+1+1+2+1+1 = 9 words.
void QuestNetMsg_ProxySpawn::WriteWords(std::vector<uint32_t>& words) const
{
    QuestNetMsg::WriteWords(words);
    words.push_back(nameIndex);
    words.push_back(uint32_t(primaryObjects.size()));
    words.insert(words.end(), primaryObjects.begin(), primaryObjects.end());
    words.push_back(uint32_t(accessoryObjects.size()));
    words.insert(words.end(), accessoryObjects.begin(), accessoryObjects.end());
}

size_t QuestNetMsg_ProxySpawn::ReadWords(const std::vector<uint32_t>& words)
{
    primaryObjects.clear();
    accessoryObjects.clear();
    // Counts come from another machine: both lists and the second count must lie inside the
    // words before anything is copied, summed in 64 bits so no count wraps the test.
    if (!HasWords(words, 0, 5))
        return 0;
    const uint64_t countA = words[4];
    if (!HasWords(words, 5, countA + 1))
        return 0;
    const uint64_t countB = words[5 + countA];
    if (!HasWords(words, 5 + countA + 1, countB))
        return 0;
    // The header and nameIndex are read only after all three checks pass, so a refused list leaves
    // them untouched, though both lists are already emptied.
    QuestNetMsg::ReadWords(words);
    nameIndex = words[3];
    const auto firstA = words.begin() + 5;
    primaryObjects.assign(firstA, firstA + std::ptrdiff_t(countA));
    const auto firstB = firstA + std::ptrdiff_t(countA) + 1;
    accessoryObjects.assign(firstB, firstB + std::ptrdiff_t(countB));
    // For the nine-word list above, countA 2 sits at index 4 and countB 1 at index 7, and the
    // answer is 5+2+1+1 = 9.
    return size_t(5 + countA + 1 + countB);
}

std::unique_ptr<QuestNetMsg> QuestNetMsg_ProxySpawn::Clone() const
{
    return std::make_unique<QuestNetMsg_ProxySpawn>(*this);
}

} // namespace GAME
