#pragma once
// Purchases whose report the game server has not answered yet, kept so that
// a paid purchase is never lost: one file per order in the private data
// folder (ZRUTIL::g_sWriteDir + "payment/", the folder 0700 and each file
// 0600), named by the SHA-1 of the order id and holding the purchase record
// and its signature as JSON. A file is written whole under a temporary name
// and renamed, so a crash leaves either the old state or the new. Static
// functions; main thread only.

#include <string>
#include <vector>

class ZRPendingPayments {
public:
    struct Entry {
        std::string path;
        std::string purchaseData;
        std::string signature;
    };

    static std::string Folder();
    // Keeps the purchase (replacing a kept copy of the same order); false,
    // logged, when the file cannot be written.
    static bool Save(const std::string& orderId, const std::string& purchaseData,
                     const std::string& signature);
    static void Remove(const std::string& orderId);
    // The kept purchases, in file-name order. A file that does not hold one
    // is logged and skipped (and left in place).
    static std::vector<Entry> Load();
    // Whether a purchase is kept (a file of the form in the folder), without reading it.
    static bool HasAny();
    // The file of an order.
    static std::string PathOf(const std::string& orderId);
};
