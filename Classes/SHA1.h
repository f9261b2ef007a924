#pragma once
// SHA-1 message digest (FIPS 180-1). Feed bytes with Input, then read the five
// 32-bit words with Result. One object per digest, owned by its caller; not
// shared between threads.

#include <cstdint>

class SHA1 {
public:
    SHA1();
    virtual ~SHA1();

    // Back to the initial chaining values, length 0, both flags clear.
    void Reset();
    // Input after Result, a null pointer with a length, or more than
    // 2^64 - 1 bits marks the digest corrupted.
    void Input(const unsigned char* data, unsigned length);
    void Input(const char* data, unsigned length);
    // Pads and finishes on the first call; copies H0..H4 into digest. False
    // when corrupted.
    bool Result(unsigned digest[5]);

private:
    void ProcessMessageBlock();
    void PadMessage();

    uint32_t m_nH[5];
    uint32_t m_nLengthLow;
    uint32_t m_nLengthHigh;
    unsigned char m_aBlock[64];
    int m_nBlockIndex;
    bool m_bComputed;
    bool m_bCorrupted;
};
