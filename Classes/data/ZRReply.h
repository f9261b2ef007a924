#pragma once
// A read-only view of one JSON object of a server reply, and the one place
// where numbers from outside become the module's numbers. The server sends
// most numbers as strings ("12"), some as JSON numbers; both are read. A
// number outside what its field can hold is logged and held at the nearest
// end of the range, never wrapped; a string without digits reads as 0 (the
// server's empty values). Texts are strings only.
//
// An empty view (no object: a missing key, a value of another type, a null
// reply) reads every field as absent, so chained look-ups need no checks:
//     reply.Object("embassy_data").Int("friend_limit_cnt", -1)
//
// The view does not own the JSON: it is valid while the reply it looks into
// lives (a request's reply: during its finish handler; copy what you keep).
// Any thread; the JSON must not change meanwhile.

#include <cstddef>
#include <string>
#include <vector>

struct cJSON;

class ZRReply {
public:
    // The records of a list in a reply: the first `count` elements of an
    // array, the count held to the array's length. An element that is not a
    // JSON object is logged and skipped by the walk, and reads as an empty
    // view through At.
    class Rows {
    public:
        class Iterator {
        public:
            Iterator(const Rows* rows, size_t index, const cJSON* item);
            ZRReply operator*() const;
            Iterator& operator++();
            bool operator!=(const Iterator& other) const { return m_nIndex != other.m_nIndex; }
            // The element's place in the array (records skipped before it count).
            size_t Index() const { return m_nIndex; }

        private:
            void SkipNonRecords();
            const Rows* m_pRows;
            size_t m_nIndex;
            const cJSON* m_pItem; // element m_nIndex of the array
        };

        Rows() = default;
        Rows(const cJSON* array, size_t count, const char* name);

        // Elements walked (records and non-records alike).
        size_t Count() const { return m_nCount; }
        // The first n of them (all when there are fewer).
        Rows First(long long n) const;
        bool Empty() const { return m_nCount == 0; }
        // Element i (< Count) as a record; empty when it is none (logged).
        ZRReply At(size_t i) const;
        Iterator begin() const;
        Iterator end() const { return Iterator(this, m_nCount, nullptr); }

    private:
        friend class Iterator;
        const cJSON* Element(size_t i) const;

        const cJSON* m_pArray = nullptr;
        size_t m_nCount = 0;
        const char* m_pName = ""; // the array's key, for the log
    };

    ZRReply() = default;
    // A view of `object` when it is a JSON object, else an empty view.
    explicit ZRReply(const cJSON* object);

    explicit operator bool() const { return m_pObject != nullptr; }
    const cJSON* Json() const { return m_pObject; }

    // The key is there, whatever its value.
    bool Has(const char* key) const;
    // The key holds an array (an empty one too).
    bool HasList(const char* key) const;

    // A number or a string holding one; `fallback` when absent or of
    // another type. Held to the type's range (logged when it was outside).
    int Int(const char* key, int fallback = 0) const;
    long Long(const char* key, long fallback = 0) const;
    float Float(const char* key, float fallback = 0) const;
    // A number held to [lo, hi]: counts, levels and amounts that may not go
    // below 0 or past what a screen can show.
    long long Clamped(const char* key, long long lo, long long hi, long long fallback) const;
    // A string value; `fallback` otherwise.
    std::string Text(const char* key, const std::string& fallback = std::string()) const;
    // The string "Y" (the server's yes; "N" and anything else is no).
    bool Yes(const char* key) const;

    // The same, telling whether the field was there in a usable form; `out`
    // is left alone when it was not.
    bool Read(const char* key, int& out) const;
    bool Read(const char* key, long& out) const;
    bool Read(const char* key, long long& out) const;
    bool Read(const char* key, float& out) const;
    bool Read(const char* key, std::string& out) const;

    // The object under the key; empty when it is missing or no object.
    ZRReply Object(const char* key) const;
    // The array `arrayKey`, as many elements as the number under `countKey`
    // says (0 when it is missing or below 0), held to the array's length
    // (logged when it was longer). Empty when the array is missing.
    Rows List(const char* countKey, const char* arrayKey) const;
    // Every element of the array `arrayKey`.
    Rows List(const char* arrayKey) const;
    // The strings of the array `arrayKey`, in order; elements of another
    // type are logged and left out. Empty when the array is missing.
    std::vector<std::string> Texts(const char* arrayKey) const;
    // The numbers of the array `arrayKey` (numbers or strings holding one,
    // each held to the int range), in order; other elements are skipped
    // (logged). Empty when the array is missing.
    std::vector<int> Ints(const char* arrayKey) const;

    // The one checked conversion: the number in `item` (a JSON number or a
    // string holding one) held to [lo, hi]; false for anything else. `key`
    // names it in the log line of a value that was outside.
    static bool Number(const cJSON* item, const char* key, long long lo, long long hi, long long& out);
    static bool Number(const cJSON* item, const char* key, float& out);
    // The same conversion for a number kept as text (a version, a clock
    // string, a level label): leading blanks, a sign and digits, held to
    // [lo, hi]; 0 (held) when there are no digits.
    static long long NumberOfText(const char* text, const char* key, long long lo, long long hi);

private:
    const cJSON* Item(const char* key) const;

    const cJSON* m_pObject = nullptr;
};
