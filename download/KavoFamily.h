#pragma once
// The two families whose drivers share one record layout: Kavo (codes 1, 2, 4,
// 64; four cells a sample) and Lorvek (codes 8, 16; a fifth cell of tank data).

enum class KavoFamily { Kavo, Lorvek };

inline int kavoFamilySampleCells(KavoFamily f) { return f == KavoFamily::Lorvek ? 5 : 4; }
