// Bounded random-input run of the ring walk and the translation over arbitrary
// images (run under the sanitizers): no crash, no cell written past a capacity, and
// the size queries never ask for more than the walk can deliver on a clean ring.
#include "log.h"
#include "ring.h"
#include "sample_images.h"
#include "translate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

namespace {

constexpr int32_t GUARD = 0x5A5A5A5A;

class Fuzz : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        char tmpl[] = "/tmp/r750fuzz.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::current_path(dir_);
        r750::logOpen();  // entries go to a private file, not the test's output
    }
    void TearDown() override {
        r750::logClose();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path old_, dir_;
};

r750::Image randomImage(std::mt19937& rng) {
    r750::Image img{};
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
    switch (kind(rng)) {
    case 0:  // noise
        for (auto& b : img) b = static_cast<uint8_t>(byte(rng));
        break;
    case 1:  // noise with a pointer inside the ring
        for (auto& b : img) b = static_cast<uint8_t>(byte(rng));
        img[107] = static_cast<uint8_t>(byte(rng));
        img[108] = static_cast<uint8_t>(byte(rng) % 0x80);
        break;
    default: {  // a real logbook with bytes broken at random
        static const SampleLogbook books[] = {buildLogbook(17), buildLogbook(17, true), buildLogbook(1536)};
        const SampleLogbook& lb = books[rng() % 3];
        std::memcpy(img.data(), lb.image.data(), img.size());
        const int flips = static_cast<int>(rng() % 40);
        for (int i = 0; i < flips; ++i) {
            // Bias towards the pointers and the ring's records.
            const uint32_t addr = rng() % 4 == 0 ? 105 + rng() % 8 : rng() % 16384;
            img[addr] = static_cast<uint8_t>(byte(rng));
        }
    }
    }
    return img;
}

TEST_F(Fuzz, WalkAndTranslationStayInsideTheirArrays) {
    std::mt19937 rng(20240611);
    const int32_t codes[] = {0, 1, 4, 7, 12, 17, 18, 19, 1536, 0x5555};
    for (int iteration = 0; iteration < 1500; ++iteration) {
        const r750::Image img = randomImage(rng);
        for (int32_t code : codes) {
            const int32_t n = r750::profileCells(img, code);
            const int32_t m = r750::freeCells(img, code);
            ASSERT_GE(n, 0);
            ASSERT_GE(m, 0);
            // Capacities: what the queries say, or something smaller or larger.
            const int32_t capPro = static_cast<int32_t>(rng() % 3 == 0 ? n : rng() % 40000);
            const int32_t capFree = static_cast<int32_t>(rng() % 3 == 0 ? m : rng() % 20000);
            const int32_t capStor = static_cast<int32_t>(rng() % 15);
            std::vector<int32_t> stor(capStor + 4, GUARD), pro(capPro + 4, GUARD), free(capFree + 4, GUARD);
            r750::CellSink s(stor.data(), capStor), p(pro.data(), capPro), f(free.data(), capFree);
            r750::translateAll(img, code, s, p, f);
            ASSERT_LE(p.used(), static_cast<uint32_t>(capPro));
            for (int i = 0; i < 4; ++i) {
                ASSERT_EQ(stor[capStor + i], GUARD);
                ASSERT_EQ(pro[capPro + i], GUARD) << "iteration " << iteration << " code " << code;
                ASSERT_EQ(free[capFree + i], GUARD);
            }
        }
    }
}

}  // namespace
