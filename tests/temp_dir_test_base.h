#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// A test with a fresh folder of its own under /tmp, removed with all it holds.
template <typename Base = ::testing::Test>
class InTempDir : public Base {
protected:
    void SetUp() override
    {
        std::string pattern = "/tmp/moltara-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
};
