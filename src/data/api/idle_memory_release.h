#pragma once

#include <chrono>

// Gives freed memory back to the system once the large reads are over and the client has rested.
//
// A reload's records replace the last ones, which are freed afterwards; the allocator keeps their pages
// resident, scattered between the live records, so each reload's peak stood on the remains of the one
// before. The documents kept from large answers (JsonDocument) are freed with it. Released
// only after a rest (between an operator's refreshes, not between the answers of one load): a returned
// page costs a fault when it is used again, and the release holds the allocator's locks while it runs,
// so it runs on the reading pool while the user interface has nothing to do.
class IdleMemoryRelease {
public:
    static constexpr std::chrono::milliseconds defaultRest{2000};

    IdleMemoryRelease() = delete;

    // Marks one large read under way on the user-interface thread from construction to destruction; the
    // rest is counted from the last one's end. Reads awaited on other threads are not counted.
    class Read {
    public:
        Read();
        ~Read();
        Read(const Read&) = delete;
        Read& operator=(const Read&) = delete;

    private:
        bool _counted = false;
    };

    // What the release gives back (the kept large documents, then the allocator's free pages), here and
    // now: the rest's release runs it on the pool, and benchmarks that read answers outside the client.
    static void releaseNow();

    // For tests and benchmarks: how long the client must rest first; a negative rest never releases.
    static void setRest(std::chrono::milliseconds rest);
    // How many releases have run to their end, and how long the last one took on the reading pool.
    static int releases();
    static double lastReleaseMilliseconds();
};
