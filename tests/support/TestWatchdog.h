#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Turns a test that never finishes into a quick, readable failure: once one test has run
// longer than the limit, the watchdog prints its name and every thread's stack (through
// gdb when the machine has it) and aborts, instead of leaving the whole run to time out
// with nothing said about where it stood.
class TestWatchdog : public ::testing::EmptyTestEventListener {
public:
    explicit TestWatchdog(std::chrono::seconds limit);
    ~TestWatchdog() override;

    void OnTestStart(const ::testing::TestInfo &info) override;
    void OnTestEnd(const ::testing::TestInfo &info) override;

private:
    void watch();
    [[noreturn]] void bite(const std::string &test);

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_current;
    std::chrono::steady_clock::time_point m_started;
    bool m_running = false;
    bool m_quit = false;
    std::thread m_thread;
};
