/*
 * Computes a SHA-1 digest piece by piece. Input collects bytes in a 64-byte block and folds each
 * full block into the five chaining words; Result pads what is left and copies the words out. The
 * block index and the two-word bit count carry over between Input calls, so a message may be split
 * at any byte. Call Reset before using the object for another message.
 */
#include "SHA1.h"

namespace {

uint32_t rotl(uint32_t word, int bits) {
    // bits must be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
    // word.
    return (word << bits) | (word >> (32 - bits));
}

} // namespace

SHA1::SHA1() {
    Reset();
}

SHA1::~SHA1() = default;

void SHA1::Reset() {
    m_nH[0] = 0x67452301u;
    m_nH[1] = 0xEFCDAB89u;
    m_nH[2] = 0x98BADCFEu;
    m_nH[3] = 0x10325476u;
    m_nH[4] = 0xC3D2E1F0u;
    m_nLengthLow = 0;
    m_nLengthHigh = 0;
    m_nBlockIndex = 0;
    m_bComputed = false;
    m_bCorrupted = false;
}

void SHA1::Input(const unsigned char* data, unsigned length) {
    // Checked before the flags, so an empty call changes nothing, even after Result or with a null
    // pointer.
    if (length == 0)
        return;
    if (m_bComputed || m_bCorrupted || !data) {
        m_bCorrupted = true;
        return;
    }
    while (length-- > 0) {
        m_aBlock[m_nBlockIndex++] = *data++;
        m_nLengthLow += 8;
        // The low word wraps to 0 after 2^32 bits (512 MiB of input) and then carries one into the
        // high word.
        if (m_nLengthLow == 0) {
            ++m_nLengthHigh;
            if (m_nLengthHigh == 0) {
                m_bCorrupted = true;
                return;
            }
        }
        if (m_nBlockIndex == 64)
            ProcessMessageBlock();
    }
}

void SHA1::Input(const char* data, unsigned length) {
    Input(reinterpret_cast<const unsigned char*>(data), length);
}

bool SHA1::Result(unsigned digest[5]) {
    if (m_bCorrupted)
        return false;
    if (!m_bComputed) {
        PadMessage();
        m_bComputed = true;
    }
    for (int i = 0; i < 5; ++i)
        digest[i] = m_nH[i];
    return true;
}

void SHA1::ProcessMessageBlock() {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = static_cast<uint32_t>(m_aBlock[t * 4]) << 24 |
               static_cast<uint32_t>(m_aBlock[t * 4 + 1]) << 16 |
               static_cast<uint32_t>(m_aBlock[t * 4 + 2]) << 8 | static_cast<uint32_t>(m_aBlock[t * 4 + 3]);
    for (int t = 16; t < 80; ++t)
        w[t] = rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = m_nH[0], b = m_nH[1], c = m_nH[2], d = m_nH[3], e = m_nH[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        uint32_t temp = rotl(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = temp;
    }
    m_nH[0] += a;
    m_nH[1] += b;
    m_nH[2] += c;
    m_nH[3] += d;
    m_nH[4] += e;
    // Input starts filling the block afresh, and PadMessage relies on this to zero a second block
    // from byte 0.
    m_nBlockIndex = 0;
}

void SHA1::PadMessage() {
    // A 0x80 byte, zeros, then the 64-bit big-endian bit length in the last
    // eight bytes of a block; a second block when the first has no room.
    m_aBlock[m_nBlockIndex++] = 0x80;
    // The index already counts the 0x80 byte. With 55 message bytes in the block it is 56 and the
    // length still fits; with 56 it is 57, so this block is filled up and processed, and the
    // length goes into the next.
    if (m_nBlockIndex > 56) {
        while (m_nBlockIndex < 64)
            m_aBlock[m_nBlockIndex++] = 0;
        ProcessMessageBlock();
    }
    while (m_nBlockIndex < 56)
        m_aBlock[m_nBlockIndex++] = 0;
    for (int i = 0; i < 4; ++i) {
        m_aBlock[56 + i] = static_cast<unsigned char>(m_nLengthHigh >> (24 - 8 * i));
        m_aBlock[60 + i] = static_cast<unsigned char>(m_nLengthLow >> (24 - 8 * i));
    }
    ProcessMessageBlock();
}
