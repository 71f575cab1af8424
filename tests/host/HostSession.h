/*
 * Runs the game host program as child processes (a server listening on a port it picks, and
 * clients that connect to it directly, through a relay program, or to a scripted HostileServer)
 * and checks how they end. HostSession holds the state these share: the arguments put before every
 * run, one deadline that bounds all waits, the port read from the server's "listening on" line,
 * and the owned server and client processes. StartServer must come first, since StartClient,
 * Joined and ExpectAllEnd use the deadline, port and server it sets. Pump instead drives a
 * ConnectionManager in process, in 5 ms steps.
 */
#pragma once

#include "engine/ConnectionManager.h"
#include "tests/host/HostRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HostileServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace GAME::Test {

inline void Pump(
    ConnectionManager& connection, std::chrono::milliseconds time,
    const std::function<bool()>& done = [] { return false; })
{
    // `done` is checked before each step, so a condition already true services nothing; otherwise
    // the loop stops once `time` has passed.
    for (const auto end = ChildProcess::Clock::now() + time;
         ChildProcess::Clock::now() < end && !done();
         std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
        connection.Service();
        connection.Flush();
    }
}

class HostSession : public ::testing::Test {
protected:
    using Clock = ChildProcess::Clock;

    // These arguments go after --db and before each run's own arguments.
    explicit HostSession(std::vector<std::string> common) : common(std::move(common)) {}

    void StartServer(int clients, std::chrono::seconds watchdog,
                     const std::vector<std::string>& extra = {})
    {
        // Every later wait, of the server, clients and relays alike, shares this one deadline.
        deadline = Clock::now() + watchdog;
        server = StartListening(clients, extra);
        // A port of 0 means the listening line never came before the deadline, and the server's
        // errors tell why.
        ASSERT_NE(port, 0) << server->Errors();
    }

    std::unique_ptr<ChildProcess> StartListening(int clients, const std::vector<std::string>& extra)
    {
        std::vector<std::string> args{"--role", "server",    "--port",
                                      "0",      "--clients", std::to_string(clients)};
        args.insert(args.end(), extra.begin(), extra.end());
        std::unique_ptr<ChildProcess> listening = Start(args);
        const std::string line = listening->WaitForLine("listening on 127.0.0.1:", deadline);
        port =
            line.empty() ? 0 : static_cast<uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
        return listening;
    }

    ChildProcess& StartClient(uint16_t via = 0)
    {
        // `via` of 0 means the server's own port.
        clients.push_back(Start(
            {"--role", "client", "--connect", "127.0.0.1:" + std::to_string(via ? via : port)}));
        return *clients.back();
    }

    // A relay of `program` (the word flood) in front of the server, and a client of it.
    std::unique_ptr<ChildProcess> StartClientBehind(const char* program,
                                                    std::vector<std::string> args)
    {
        // Put first so the relay forwards to the server's port.
        args.insert(args.begin(), {"--target", std::to_string(port)});
        // The process id and the `started` counter give each child its own scratch folder, also
        // among test processes run side by side.
        auto relay = std::make_unique<ChildProcess>(program, args,
                                                    ::testing::TempDir() + "word-flood-" +
                                                        std::to_string(getpid()) + "-" +
                                                        std::to_string(++started));
        const std::string line = relay->WaitForLine("relay on 127.0.0.1:", deadline);
        EXPECT_FALSE(line.empty()) << relay->Errors();
        // No client is started when the relay never told its port; the expectation above already
        // failed.
        if (!line.empty())
            StartClient(static_cast<uint16_t>(std::stoi(line.substr(line.rfind(':') + 1))));
        return relay;
    }

    // A client of `fake`, served until it ends or `time` passes.
    ChildProcess& ServeClient(HostileServer& fake, std::chrono::milliseconds time)
    {
        // The client connects to the fake, since StartClient uses `port`.
        port = fake.GetPort();
        ChildProcess& client = StartClient();
        fake.Run(time, [&client] { return client.Ended(); });
        return client;
    }

    ChildProcess& StartTwoClients()
    {
        // The second client starts only after the first has joined as host 1, so host numbers
        // follow start order.
        StartClient();
        EXPECT_TRUE(Joined(1)) << server->Errors();
        ChildProcess& second = StartClient();
        EXPECT_TRUE(Joined(2)) << server->Errors();
        return second;
    }

    ChildProcess& StartClientWith(const std::vector<std::string>& env)
    {
        clients.push_back(
            Start({"--role", "client", "--connect", "127.0.0.1:" + std::to_string(port)}, env));
        return *clients.back();
    }

    std::unique_ptr<ChildProcess> Start(std::vector<std::string> args,
                                        std::vector<std::string> env = {})
    {
        args.insert(args.begin(), common.begin(), common.end());
        // Inserted last at the front, so a run reads --db, then `common`, then its own arguments.
        args.insert(args.begin(), {"--db", database});
        const std::string scratch = ::testing::TempDir() + "gamehost-" + std::to_string(getpid()) +
                                    "-" + std::to_string(++started);
        if (env.empty())
            return std::make_unique<ChildProcess>(GAMEHOST_PROGRAM, args, scratch);
        // env(1) becomes the program, so that a signal to the child is the program's.
        env.push_back(GAMEHOST_PROGRAM);
        // The command becomes /usr/bin/env, the variables, the program, then the arguments.
        args.insert(args.begin(), env.begin(), env.end());
        return std::make_unique<ChildProcess>("/usr/bin/env", args, scratch);
    }

    // Every program ends with 0, each client on the server's end lines; the server's output.
    std::string ExpectAllEnd()
    {
        // Clients are waited on before the server, and all within the shared deadline.
        for (auto& client : clients)
            EXPECT_EQ(client->Wait(deadline), 0) << client->Errors();
        EXPECT_EQ(server->Wait(deadline), 0) << server->Errors();
        const std::string served = server->Output();
        EXPECT_NE(LinesStarting(served, "end: digest "), "") << served << server->Errors();
        for (auto& client : clients)
            EXPECT_EQ(EndLines(client->Output()), EndLines(served)) << client->Output();
        return served;
    }

    bool Joined(int host)
    {
        return !server->WaitForLine("host " + std::to_string(host) + " joined: player ", deadline)
                    .empty();
    }

    static std::string EndLines(const std::string& out) { return LinesStarting(out, "end: "); }
    // The members of the party: the blanks but for those before "party" and the leader.
    static long PartySize(const std::string& out)
    {
        const std::string line = LinesStarting(out, "end: party ");
        // A line "end: party 1 2 3\n" has 4 blanks and gives 2; with no such line the count is 0
        // and the result is -2.
        return std::count(line.begin(), line.end(), ' ') - 2;
    }

    std::vector<std::string> common;
    std::string database = SampleDatabase();
    Clock::time_point deadline;
    uint16_t port = 0;
    // Counts the children started, for their scratch folder names.
    int started = 0;
    std::unique_ptr<ChildProcess> server;
    std::vector<std::unique_ptr<ChildProcess>> clients;
};

} // namespace GAME::Test
