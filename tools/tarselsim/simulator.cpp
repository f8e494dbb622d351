/*
 * Plays the device's side of the line. The constructor turns the options into one ready byte
 * stream and a cut point, open() sets up the terminal, the wake pipe and the watch on the host's
 * end, and a single serving loop then sends passes of the stream, gathers the host's bytes into
 * frames and queues the answers. Other threads reach that loop through atomics and a byte in the
 * pipe; the received text is behind a mutex, while the frame and reply buffers belong to the
 * serving side alone. open() must succeed before start() or run().
 */
#include "simulator.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace tarselsim {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kHex[] = "0123456789ABCDEF";

bool contains(const std::vector<uint32_t>& v, uint32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

uint8_t hexValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    return 0xFF;
}

bool hexByte(const std::string& s, size_t at, uint8_t& out) {
    if (at + 1 >= s.size()) return false;
    uint8_t hi = hexValue(s[at]), lo = hexValue(s[at + 1]);
    if (hi > 15 || lo > 15) return false;
    out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

// With the defaults this is 16 + (3 + 4) + 3 = 26 bytes. It must agree with what buildStream()
// writes, because streamCut() counts its blocks from here.
size_t preambleSize(const SimOptions& o) { return o.leadIn + (o.skipFirstRun ? 0 : o.markerRun + o.gap) + o.markerRun; }

}  // namespace

std::vector<uint8_t> buildStream(const SimOptions& o) {
    std::vector<uint8_t> s;
    s.reserve(preambleSize(o) + STREAM_SIZE / 32 * 66);
    // Lead-in: anything but the two marker bytes.
    static const uint8_t kNoise[] = {0x00, 0x55, 0xAA, 0xFF, 0x12, 0xED, 0x10, 0xEF};
    for (uint32_t i = 0; i < o.leadIn; ++i) s.push_back(kNoise[i % sizeof kNoise]);
    if (!o.skipFirstRun) {
        s.insert(s.end(), o.markerRun, 0x11);
        // Alternates 0x5A and 0x11, so the gap holds single 0x11 bytes but no two in a row.
        for (uint32_t i = 0; i < o.gap; ++i) s.push_back(i % 2 ? 0x11 : 0x5A);
    }
    s.insert(s.end(), o.markerRun, 0xEE);
    for (uint32_t block = 0; block < STREAM_SIZE / 32; ++block) {
        uint8_t sum = 0;
        for (uint32_t i = 0; i < 32; ++i) sum = static_cast<uint8_t>(sum + o.image[block * 32 + i]);
        for (int copy = 1; copy <= 2; ++copy) {
            s.insert(s.end(), o.image.begin() + block * 32, o.image.begin() + block * 32 + 32);
            const bool bad = contains(o.badBothCopies, block) || (copy == 1 && contains(o.badFirstCopy, block));
            // The sum is kept to 8 bits: 32 bytes of 0xFF add up to 8160, which leaves 0xE0. One
            // more always differs from it, even when 0xFF wraps to 0.
            s.push_back(bad ? static_cast<uint8_t>(sum + 1) : sum);
        }
    }
    return s;
}

// Each block takes 2 * (32 + 1) = 66 bytes, so with the default preamble 3 blocks cut at 26 + 198
// = 224; a count above 512 gives the whole stream.
size_t streamCut(const SimOptions& o, uint64_t blocks) {
    return std::min<size_t>(preambleSize(o) + blocks * 66, preambleSize(o) + STREAM_SIZE / 32 * 66);
}

Simulator::Simulator(SimOptions options) : opt_(std::move(options)) {
    stream_ = buildStream(opt_);
    streamEnd_ = stream_.size();
    // Later lines override earlier ones: a stall replaces the hang-up's cut, and silent leaves
    // nothing to send.
    if (opt_.hangupAfterBlocks >= 0) streamEnd_ = streamCut(opt_, static_cast<uint64_t>(opt_.hangupAfterBlocks));
    if (opt_.stallAfterBlocks >= 0) streamEnd_ = streamCut(opt_, static_cast<uint64_t>(opt_.stallAfterBlocks));
    if (opt_.silent) streamEnd_ = 0;
    if (opt_.stream) pendingStreams_ = 1;
}

// The thread must be gone before the descriptors close, as its poll uses them.
Simulator::~Simulator() {
    stop();
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
    if (hostWatch_ >= 0) ::close(hostWatch_);
}

bool Simulator::open() {
    if (!pty_.open()) return false;
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    if (opt_.stream) {
        // The host's reads and closes of its end tell when a download has ended.
        hostWatch_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (hostWatch_ < 0 || ::inotify_add_watch(hostWatch_, pty_.devicePath().c_str(), IN_ACCESS | IN_CLOSE) < 0)
            return false;
    }
    return true;
}

void Simulator::start() {
    thread_ = std::thread([this] { serve(); });
}

void Simulator::run() { serve(); }

void Simulator::wake() {
    if (wake_[1] >= 0) {
        const char c = 'w';
        // A failed write on a full pipe does no harm, since the bytes already in it wake the loop.
        [[maybe_unused]] ssize_t r = ::write(wake_[1], &c, 1);
    }
}

void Simulator::stop() {
    stop_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
}

void Simulator::startStream() {
    ++pendingStreams_;
    wake();
}

void Simulator::cueHangUp() {
    hangUpCued_ = true;
    wake();
}

std::string Simulator::received() const {
    std::lock_guard<std::mutex> lock(rxMutex_);
    return received_;
}

void Simulator::hangUp() {
    pty_.hangUp();
    hungUp_ = true;
}

// Takes the text between < and >, and drops it without a reply unless its last two digits are the
// 8-bit sum of the characters before them: in "566B", 0x35 + 0x36 = 0x6B. Replies are only queued
// here; serve() writes them.
void Simulator::answer(const std::string& body) {
    if (body.size() < 4) return;
    // The request's own sum: the two digits before ">" over the characters before them.
    uint8_t sum = 0, want = 0;
    for (size_t i = 0; i + 2 < body.size(); ++i) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(body[i]));
    if (!hexByte(body, body.size() - 2, want) || want != sum) return;
    // Ten characters: 51, address low byte, address high byte, count, sum. "5100021089" asks for
    // 16 bytes from 0x0200.
    if (body.compare(0, 2, "51") == 0 && body.size() == 10) {
        uint8_t lo = 0, hi = 0, count = 0;
        if (!hexByte(body, 2, lo) || !hexByte(body, 4, hi) || !hexByte(body, 6, count)) return;
        const uint32_t address = lo | (hi << 8);
        std::string reply = "<";
        uint8_t digitSum = 0;
        for (uint32_t i = 0; i < count; ++i) {
            // Addresses past the image wrap, so 0x8000 reads byte 0.
            const uint8_t b = opt_.image[(address + i) % IMAGE_SIZE];
            for (char c : {kHex[b >> 4], kHex[b & 15]}) {
                reply += c;
                // The reply's sum also runs over the digits as characters: byte 0x1F adds 0x31 +
                // 0x46.
                digitSum = static_cast<uint8_t>(digitSum + static_cast<uint8_t>(c));
            }
        }
        reply += kHex[digitSum >> 4];
        reply += kHex[digitSum & 15];
        replies_ += reply + ">";
    } else if (body == "566B") {
        if (opt_.bsl == BslReply::Accept) replies_ += "<+2B>";
        if (opt_.bsl == BslReply::Refuse) replies_ += "<-2D>";
    }
}

void Simulator::handleInput(const uint8_t* data, size_t n) {
    {
        std::lock_guard<std::mutex> lock(rxMutex_);
        received_.append(reinterpret_cast<const char*>(data), n);
    }
    for (size_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(data[i]);
        // A new < drops whatever was collected, so a broken frame can't spoil the next. The state
        // lives in members because a frame may arrive split over several reads.
        if (c == '<') {
            inFrame_ = true;
            frame_.clear();
        } else if (c == '>' && inFrame_) {
            inFrame_ = false;
            answer(frame_);
        } else if (inFrame_ && frame_.size() < 256) {
            frame_ += c;
        }
    }
}

void Simulator::begin(Pass& pass) {
    pass.running = true;
    pass.offset = 0;
    // Pacing starts afresh, or the time since an earlier pass would count as line time and let a
    // burst out.
    pass.pacedStart = Clock::now();
    pass.pacedSent = 0;
    streamDone_ = false;
    ++passes_;
}

bool Simulator::downloadEnded() {
    if (hostWatch_ < 0) return false;
    bool ended = false;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(hostWatch_, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->mask & IN_ACCESS) hostRead_ = true;
            // A close without a read before it is the host's port test.
            if ((e->mask & IN_CLOSE) && hostRead_) {
                hostRead_ = false;
                ended = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    return ended;
}

void Simulator::serve() {
    Pass pass;
    bool cut = false;  // the stream ended at the hang-up's block: the line goes down next
    int quiet = 0;
    while (!stop_ && pty_.isOpen()) {
        if (!pass.running && !cut && pendingStreams_ > 0) {
            --pendingStreams_;
            begin(pass);
        }
        if (pass.running && pass.offset >= streamEnd_) {
            pass.running = false;
            streamDone_ = true;
            cut = opt_.hangupAfterBlocks >= 0;
            continue;
        }
        if (cut && (opt_.hangUpOnCue ? hangUpCued_.load() : quiet >= 2)) {
            hangUp();
            break;
        }
        // What may be written now: replies first, then the stream, within the pacing budget.
        size_t budget = SIZE_MAX;
        int timeout = -1;
        if (opt_.paced && pass.running) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - pass.pacedStart).count();
            const size_t due = static_cast<size_t>(elapsed * LINE_BYTES_PER_SECOND);
            // After half a second 480 bytes are due; with 470 sent, 10 may go now. At zero the
            // loop sleeps 1 ms, about the time of one byte.
            budget = due > pass.pacedSent ? due - pass.pacedSent : 0;
            if (budget == 0) timeout = 1;
        }
        const bool streamLeft = pass.running && pass.offset < streamEnd_;
        // Room to write is asked for only with something to send; an idle line is writable, and
        // the poll would return at once again and again.
        const bool wantWrite = (!replies_.empty() || streamLeft) && budget > 0;
        if (!streamLeft && replies_.empty()) timeout = -1;
        if (cut && !opt_.hangUpOnCue) timeout = 5;
        pollfd fds[3] = {{pty_.master(), static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0},
                         {wake_[0], POLLIN, 0},
                         {hostWatch_, POLLIN, 0}};
        const int pr = ::poll(fds, 3, timeout);
        if (pr < 0 && errno != EINTR) break;
        // Hung up only once the host has read every block: a hang-up drops what
        // still waits in the line, and the fault is meant to fall between
        // blocks. The line must be empty at two looks 5 ms apart, with nothing
        // else happening between: the host may be taking the last bytes at the
        // first.
        if (cut && !opt_.hangUpOnCue && pr == 0) quiet = pty_.hostHasUnread() ? 0 : quiet + 1;
        if (fds[1].revents & POLLIN) {
            char buf[64];
            while (::read(wake_[0], buf, sizeof buf) > 0) {
            }
        }
        // downloadEnded() comes before the cut test so that its events are read even then; left in
        // the queue they would end each poll at once, and the uneventful 5 ms looks the hang-up
        // waits for would not come.
        if ((fds[2].revents & POLLIN) && downloadEnded() && !cut) {
            // The next download finds the memory from its start, and nothing
            // of this one before it.
            pty_.dropUnread();
            replies_.clear();
            begin(pass);
            continue;
        }
        if (fds[0].revents & POLLIN) {
            uint8_t buf[512];
            const ssize_t r = ::read(pty_.master(), buf, sizeof buf);
            if (r > 0) handleInput(buf, static_cast<size_t>(r));
        }
        if (fds[0].revents & POLLOUT) {
            // Replies go ahead of the stream and, when paced, spend the same budget. A write may
            // take only part, so just the bytes accepted are removed.
            if (!replies_.empty()) {
                const size_t n = std::min(replies_.size(), budget);
                const ssize_t w = ::write(pty_.master(), replies_.data(), n);
                if (w > 0) {
                    replies_.erase(0, static_cast<size_t>(w));
                    if (opt_.paced) pass.pacedSent += static_cast<size_t>(w);
                }
            } else if (streamLeft) {
                // Full speed: large writes; paced: what the line could have carried by now.
                const size_t n = std::min({streamEnd_ - pass.offset, budget, size_t{4096}});
                const ssize_t w = ::write(pty_.master(), stream_.data() + pass.offset, n);
                if (w > 0) {
                    pass.offset += static_cast<size_t>(w);
                    streamed_ += static_cast<uint64_t>(w);
                    if (opt_.paced) pass.pacedSent += static_cast<size_t>(w);
                }
            }
        }
        // POLLHUP isn't tested: on Linux a master reports it while nobody has the device end open,
        // which can be the case between two downloads.
        if (fds[0].revents & (POLLERR | POLLNVAL)) break;
    }
}

}  // namespace tarselsim
