/*
 * Stops a test binary whose current test outlasts the limit, after trying to print its threads'
 * stacks. The test callbacks record name and start time under m_mutex, and a separate thread
 * compares them with the clock about once a second.
 */
#include "support/TestWatchdog.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

TestWatchdog::TestWatchdog(std::chrono::seconds limit)
    : m_limit(limit)
    , m_thread([this] { watch(); })
{
}

TestWatchdog::~TestWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    // A std::thread destroyed while still joinable would terminate the program.
    m_thread.join();
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo &info)
{
    std::lock_guard lock(m_mutex);
    m_current = std::string(info.test_suite_name()) + "." + info.name();
    m_started = std::chrono::steady_clock::now();
    m_running = true;
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo &)
{
    std::lock_guard lock(m_mutex);
    m_running = false;
}

void TestWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        // Waiting releases the mutex, so the callbacks can get in; an early wake-up merely checks
        // sooner.
        m_wake.wait_for(lock, std::chrono::seconds(1));
        if (m_running && std::chrono::steady_clock::now() - m_started > m_limit)
            bite(m_current);
    }
}

void TestWatchdog::bite(const std::string &test)
{
    std::fprintf(stderr, "\n%s has run for more than %lld s; the stacks:\n", test.c_str(),
        static_cast<long long>(m_limit.count()));
    std::fflush(stderr);
    // The order of the redirections matters: gdb's output goes to the real stderr, and only its
    // own messages are dropped.
    const std::string command = "gdb -p " + std::to_string(getpid())
        + " -batch -nx -ex 'thread apply all bt 90' -ex 'thread apply all bt -25' 1>&2 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "(gdb is not available to print them)\n");
    std::abort();
}
