#pragma once
// Builds a form body for the game server: fields in the order added, each
// "name=value", joined by "&", every value percent-encoded (anything but
// letters, digits and "-._~" becomes %XX), so that a player's text with "&",
// "=" or "%" reaches the server as it was typed. Every request body is built
// with it:
//     ZRFormBody body;
//     body.add("fm_chapno", chapNo).add("fm_sectno", sectNo);
//     g_pAPICall->Call(this, GX_CALLO(layerX::finish_x), g_strDomain + "/story/X.php", body.c_str());
// A plain value; any thread.

#include <concepts>
#include <string>

class ZRFormBody {
public:
    ZRFormBody& add(const char* name, const std::string& value);
    ZRFormBody& add(const char* name, const char* value);
    template <std::integral T> ZRFormBody& add(const char* name, T value) {
        return addRaw(name, std::to_string(value));
    }
    ZRFormBody& add(const char* name, bool value) = delete;
    // A real number with a fixed count of decimals ("%0.1f": decimals 1, at most 20),
    // written whole however large. A value that is not finite has no such
    // text: the field is refused (left out, logged, refused() turns true).
    ZRFormBody& add(const char* name, double value, int decimals);
    // A field was refused; such a body should not be sent.
    bool refused() const { return m_bRefused; }

    const std::string& str() const { return m_strBody; }
    const char* c_str() const { return m_strBody.c_str(); }
    bool empty() const { return m_strBody.empty(); }

    static std::string Encode(const std::string& value);

private:
    ZRFormBody& addRaw(const char* name, const std::string& encodedValue);

    std::string m_strBody;
    bool m_bRefused = false;
};
