/*
 * Wraps EngineFixture. SetUp resets the jukebox, the difficulty and the transport's sent packets
 * without starting the library; a test calls Start, with settings lines or none, to write the
 * settings record and initialize objects. TearDown shuts the objects down before the base
 * TearDown. MakeMainPlayer makes a main player, and TakeSent decodes the outgoing packets.
 */
#pragma once

#include "characters/Player.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/Jukebox.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "multiplayer/PlayerManagerClient.h"
#include "tests/support/EngineFixture.h"

#include <initializer_list>
#include <string>

namespace GAME::Test {

// Each test starts the library as the host does, with the settings record it writes first, and
// shuts it down again afterwards.
class GameEngineFixture : public EngineFixture {
protected:
    static constexpr const char* kSettings = "Records/Game/GameEngine.dbr";

    void SetUp() override
    {
        EngineFixture::SetUp();
        Jukebox::Instance().Reset();
        // The difficulty is set to 0 in both SetUp and TearDown, so a test that changes it leaves
        // no trace for the next one.
        gEngine->GetGameInfo().SetDifficulty(0);
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
    }

    void TearDown() override
    {
        // Objects are shut down first, while the engine from EngineFixture still stands.
        ShutdownObjects();
        gEngine->GetGameInfo().SetDifficulty(0);
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
        EngineFixture::TearDown();
    }

    void Start(std::initializer_list<std::string> settings = {})
    {
        // With an empty list, no settings record is written.
        if (settings.size() != 0)
            database.WriteRecord(kSettings, settings);
        InitializeObjects();
        // A fatal gtest assertion returns only from Start, so the calling test goes on unless it
        // checks for fatal failures.
        ASSERT_NE(gGameEngine, nullptr);
    }

    GameEngine& Game() { return *gGameEngine; }

    Player* MakeMainPlayer()
    {
        auto* player = static_cast<Player*>(ObjectManager::Instance().CreateObject("Player"));
        if (player != nullptr)
            gGameEngine->GetPlayerManagerClient()->SetMainPlayer(player->GetObjectId());
        return player;
    }

    // The packets the transport holds, forgotten there.
    template <class PacketClass> std::vector<std::unique_ptr<PacketClass>> TakeSent()
    {
        std::vector<std::unique_ptr<PacketClass>> packets;
        for (const auto& sent : gEngine->GetNetworkConnectionManager().TakeSentPackets()) {
            // Packets of any other class are decoded and then dropped with the rest.
            std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(sent.bytes);
            if (auto* typed = dynamic_cast<PacketClass*>(packet.get())) {
                // The NetPacket owner lets go first, so the object has a single owner, now typed
                // as PacketClass.
                packet.release();
                packets.emplace_back(typed);
            }
        }
        return packets;
    }
};

} // namespace GAME::Test
