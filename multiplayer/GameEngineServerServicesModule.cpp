#include "multiplayer/GameEngineServerServicesModule.h"

#include "characters/NpcMerchant.h"
#include "core/Helpers.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "items/MarketServer.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/ItemGrants.h"
#include "multiplayer/PlayerManagerServer.h"

namespace GAME {

GameEngineServerServicesModule::GameEngineServerServicesModule()
    : playerManager(std::make_unique<PlayerManagerServer>()),
      itemGrants(std::make_unique<ItemGrants>())
{
    playerManager->SetServerServicesModule(this);
}

GameEngineServerServicesModule::~GameEngineServerServicesModule()
{
    marketServers.clear();
}

void GameEngineServerServicesModule::Update(int ms)
{
    playerManager->Update(ms);

    const int32_t level =
        BalanceLevel(playerManager->GetNumberOfPlayers(), gEngine->GetGameInfo().GetDifficulty());
    // A client that joins in the frame another leaves changes no count: it hears the level too.
    const uint32_t joins = playerManager->GetJoinCount();
    if (level != balanceLevel || joins != joinsHeard) {
        balanceLevel = level;
        joinsHeard = joins;
        if (GameEngineNetworkInterface* network = GetNetworkInterface())
            network->GameBalanceUpdate(level);
    }
    for (const auto& [id, market] : marketServers)
        market->Update(ms);
}

int32_t GameEngineServerServicesModule::BalanceLevel(size_t players, uint32_t difficulty)
{
    // The packs hold six levels for each difficulty; a bigger party meets the sixth. Before any
    // player comes, a harder difficulty plays as for a lone hero, not as the easier one's sixth.
    const uint32_t steps = Min<uint32_t>(difficulty, 2);
    auto counted = static_cast<int32_t>(Min<size_t>(players, kBalancePlayers));
    if (counted == 0 && steps > 0)
        counted = 1;
    return counted + kBalancePlayers * static_cast<int32_t>(steps);
}

PlayerManagerServer* GameEngineServerServicesModule::GetPlayerManager()
{
    return playerManager.get();
}

MarketServer* GameEngineServerServicesModule::GetMarketServer(uint32_t marketId)
{
    const auto found = marketServers.find(marketId);
    if (found != marketServers.end())
        return found->second.get();
    if (ObjectManager::Instance().GetObject<NpcMerchant>(marketId) == nullptr)
        return nullptr;
    auto market = std::make_unique<MarketServer>(this, marketId);
    market->LoadFromMerchant();
    return marketServers.emplace(marketId, std::move(market)).first->second.get();
}

void GameEngineServerServicesModule::ForceMarketRefresh(uint32_t marketId)
{
    for (const auto& [id, market] : marketServers) {
        if (marketId == 0 || id == marketId)
            market->ForceRefresh();
    }
}

} // namespace GAME
