/*
 * Reads a whole library file into memory and checks its ELF headers against the file's size, in
 * the order they depend on each other: identification, file header, program headers, then section
 * headers. Only after these pass does it follow the dynamic segment to the string table and fetch
 * the library's own name. A failed check returns early with a problem text; a library without a
 * name is no problem and leaves both strings empty.
 */
#include "platform/LibraryImage.h"

#include <QFile>
#include <cstring>
#include <vector>
#include <elf.h>
#include <link.h>

namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);
using Dyn = ElfW(Dyn);

// True when [offset, offset + length) lies inside a file of `size` bytes.
bool inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

// The file offset of virtual address `address`, through the segment that loads it.
bool fileOffsetOf(const Phdr* phdrs, size_t count, uint64_t address, uint64_t& offset) {
    for (size_t i = 0; i < count; ++i) {
        const Phdr& p = phdrs[i];
        // The bound is p_filesz, not the size in memory, because a segment's zero-filled tail has
        // no bytes in the file. With p_vaddr 0x2000 and p_offset 0x1000, address 0x2010 gives
        // offset 0x1010.
        if (p.p_type == PT_LOAD && address >= p.p_vaddr && address - p.p_vaddr < p.p_filesz) {
            offset = address - p.p_vaddr + p.p_offset;
            return true;
        }
    }
    return false;
}

}  // namespace

LibraryImage LibraryImage::inspect(const QString& path) {
    LibraryImage image;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        image.problem = QStringLiteral("the file cannot be read");
        return image;
    }
    const QByteArray bytes = file.readAll();
    const uint64_t size = static_cast<uint64_t>(bytes.size());
    const char* data = bytes.constData();

    Ehdr eh;
    // The size is tested first, so that comparing the magic and reading the class byte below stay
    // inside the buffer.
    if (size < EI_NIDENT || std::memcmp(data, ELFMAG, SELFMAG) != 0) {
        image.problem = QStringLiteral("not a shared library");
        return image;
    }
    // Another word size: the loader refuses it by itself, without touching it.
    if (static_cast<unsigned char>(data[EI_CLASS]) != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)) return image;
    if (size < sizeof eh) {
        image.problem = QStringLiteral("the file is cut short");
        return image;
    }
    // Headers are copied out rather than read through a cast pointer, since their place in the
    // buffer need not be aligned for the type.
    std::memcpy(&eh, data, sizeof eh);

    const auto damaged = [&image] {
        image.problem = QStringLiteral("the file is damaged or cut short");
        return image;
    };
    if (eh.e_phnum == 0 || eh.e_phentsize != sizeof(Phdr) ||
        !inside(eh.e_phoff, uint64_t{eh.e_phnum} * sizeof(Phdr), size))
        return damaged();
    std::vector<Phdr> phdrs(eh.e_phnum);
    std::memcpy(phdrs.data(), data + eh.e_phoff, phdrs.size() * sizeof(Phdr));

    const Phdr* dynamic = nullptr;
    for (const Phdr& p : phdrs) {
        if ((p.p_type == PT_LOAD || p.p_type == PT_DYNAMIC || p.p_type == PT_NOTE || p.p_type == PT_GNU_EH_FRAME) &&
            !inside(p.p_offset, p.p_filesz, size))
            return damaged();
        // Points into phdrs, so that vector must not change size while the pointer is in use.
        if (p.p_type == PT_DYNAMIC) dynamic = &p;
    }
    // The section table normally ends the file: a file cut anywhere loses it.
    if (eh.e_shnum != 0) {
        if (eh.e_shentsize != sizeof(Shdr) || !inside(eh.e_shoff, uint64_t{eh.e_shnum} * sizeof(Shdr), size))
            return damaged();
        for (uint16_t i = 0; i < eh.e_shnum; ++i) {
            Shdr sh;
            std::memcpy(&sh, data + eh.e_shoff + uint64_t{i} * sizeof(Shdr), sizeof sh);
            // A SHT_NOBITS section such as .bss takes no room in the file, so its offset and size
            // may reach past the end of a whole file.
            if (sh.sh_type != SHT_NOBITS && sh.sh_type != SHT_NULL && !inside(sh.sh_offset, sh.sh_size, size))
                return damaged();
        }
    }

    if (!dynamic) return image;
    // DT_SONAME holds an offset into the string table, and the two entries may come in either
    // order, so both are collected before either is used.
    uint64_t strtab = 0;
    uint64_t soname = 0;
    bool hasStrtab = false, hasSoname = false;
    const size_t entries = dynamic->p_filesz / sizeof(Dyn);
    for (size_t i = 0; i < entries; ++i) {
        Dyn d;
        std::memcpy(&d, data + dynamic->p_offset + i * sizeof(Dyn), sizeof d);
        if (d.d_tag == DT_NULL) break;
        if (d.d_tag == DT_STRTAB) {
            strtab = d.d_un.d_ptr;
            hasStrtab = true;
        } else if (d.d_tag == DT_SONAME) {
            soname = d.d_un.d_val;
            hasSoname = true;
        }
    }
    uint64_t offset = 0;
    // Testing offset <= size first keeps size - offset from wrapping around, as these values are
    // unsigned.
    if (hasStrtab && hasSoname && fileOffsetOf(phdrs.data(), phdrs.size(), strtab, offset) && offset <= size &&
        soname < size - offset) {
        const char* name = data + offset + soname;
        const size_t length = strnlen(name, size - offset - soname);
        if (length == size - offset - soname) return damaged();  // no end to the name inside the file
        image.declaredName = QString::fromLocal8Bit(name, static_cast<qsizetype>(length));
    }
    return image;
}
