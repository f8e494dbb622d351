#pragma once
// The line a simulated dive computer serves on: a pseudo-terminal pair. The
// host opens the slave end by its path (VUMO_COMn); the device reads and
// writes the master end, which does not block. The device keeps the slave end
// open itself, set raw from the start, so that the line keeps its settings
// while the host opens and closes it between downloads and no byte queued
// before the host configures the line is echoed or translated.

#include <string>

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // False (with errno set) when no terminal can be had; nothing stays open then.
    bool open();
    // Closes both ends: the host's reads and writes then report the line gone.
    void hangUp();

    bool isOpen() const { return master_ >= 0; }
    int master() const { return master_; }
    // The slave end's path, for VUMO_COMn.
    const std::string& devicePath() const { return path_; }
    // Whether bytes the device wrote still wait for the host, those the kernel
    // is still carrying to the host's end included.
    bool hostHasUnread() const;
    // Drops every byte that waits for the host.
    void dropUnread();

private:
    bool openPair();

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};
