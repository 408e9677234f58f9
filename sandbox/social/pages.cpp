/*
 * Builds the HTML replies of a sign-in by joining strings: small helpers return fragments,
 * document wraps them in a complete page with the style inline, and htmlReply adds status and
 * headers. Text is escaped at the point where it enters the markup, so callers pass plain text for
 * names, headings, reasons and titles, while the body given to document must already be HTML.
 * Nothing is kept between calls; what a consent must remember travels in the form's hidden fields.
 */
#include "social/pages.h"

#include "social/people.h"

namespace sandbox {
namespace {

constexpr const char* htmlType = "text/html; charset=utf-8";

// The game's palette: wine-red grounds with a soft light, warm gold buttons with dark captions. Laid out to
// fit the client's web view on the smallest phone, a strip of some 640 by 280 pixels.
constexpr const char* style = R"(
*{box-sizing:border-box}
html,body{margin:0;min-height:100%}
body{display:flex;align-items:center;justify-content:center;min-height:100vh;color:#fff;
  font:15px/1.35 "Open Sans","DejaVu Sans",sans-serif;
  background:radial-gradient(ellipse at 50% -10%,#E23F36 0%,#AF1B18 45%,#87171A 100%) fixed}
main{width:100%;max-width:560px;padding:10px 16px}
header{display:flex;align-items:center;gap:12px;margin-bottom:6px}
.tile{display:inline-flex;align-items:center;justify-content:center;min-width:52px;height:40px;padding:0 10px;
  border-radius:10px;background:rgba(24,24,12,.35);border:2px solid #F79234;color:#FFF994;
  font-weight:800;font-size:17px;letter-spacing:.5px}
h1{margin:0;font-size:18px;font-weight:700}
p{margin:4px 0 8px;color:#fde7dc}
fieldset{border:0;margin:0 0 10px;padding:0;display:flex;flex-wrap:wrap;gap:8px}
legend{padding:0;margin-bottom:6px;font-size:13px;color:#fde7dc}
label{display:inline-flex;align-items:center;gap:6px;padding:5px 12px 5px 8px;border-radius:16px;
  background:rgba(255,255,255,.1);border:1px solid rgba(255,249,148,.45);cursor:pointer}
input[type=radio]{accent-color:#F79234;margin:0}
.actions{display:flex;gap:12px}
button{font:inherit;font-weight:700;font-size:16px;padding:9px 30px;border-radius:12px;cursor:pointer}
.allow{border:0;color:#18180C;background:linear-gradient(#FFF994,#F79234);box-shadow:0 2px 6px rgba(24,24,12,.4)}
.deny{color:#fff;background:transparent;border:2px solid rgba(255,255,255,.6)}
)";

// Replaces both kinds of quote as well, so the result fits inside a quoted attribute and between
// tags. Escaping a text twice would show: the "&" of the first pass would itself be replaced.
std::string escaped(std::string_view text) {
    std::string html;
    for (const char letter : text) {
        switch (letter) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\'':
            html += "&#39;";
            break;
        default:
            html += letter;
        }
    }
    return html;
}

// `title` is plain text and escaped here; `body` goes in as it is, so its builder must have
// escaped every value in it.
std::string document(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           escaped(title) + "</title><style>" + style + "</style></head>\n<body><main>" + body +
           "</main></body></html>\n";
}

std::string header(const std::string& network, const std::string& heading) {
    return "<header><span class=\"tile\">" + escaped(network) + "</span><h1>" + escaped(heading) +
           "</h1></header>";
}

// Each field becomes an input that the browser posts back unchanged with the form, which is how
// `carried` reaches the handler of the consent.
std::string hiddenFields(const Fields& fields) {
    std::string html;
    for (const auto& [name, value] : fields)
        html += "<input type=\"hidden\" name=\"" + escaped(name) + "\" value=\"" + escaped(value) + "\">";
    return html;
}

std::string personChoice() {
    std::string html = "<fieldset><legend>Sign in as</legend>";
    for (const Person& person : people()) {
        // The first person is chosen beforehand, so a form sent without touching the radio buttons
        // still names someone.
        const std::string checked = person.number == people().front().number ? " checked" : "";
        html += "<label><input type=\"radio\" name=\"person\" value=\"" + person.number + "\"" + checked +
                "><span>" + escaped(person.fullName()) + "</span></label>";
    }
    return html + "</fieldset>";
}

// "no-store" tells the browser not to keep the page, so that a later visit asks the server again
// instead of showing an old consent.
Reply htmlReply(int status, std::string html) {
    return {.status = status,
            .type = htmlType,
            .headers = {{"Cache-Control", "no-store"}},
            .body = std::move(html)};
}

}  // namespace

Reply consentPage(const Consent& consent) {
    // Both buttons are called "decision", and a browser sends only the one pressed, so the handler
    // receives either "allow" or "deny". The network's name is passed on unescaped because header
    // and document escape it themselves.
    const std::string body =
        header(consent.network, "Sign in with " + consent.network) + "<p>Tirrasol would like to see " +
        escaped(consent.reach) + ".</p><form method=\"post\" action=\"" + escaped(consent.action) + "\">" +
        hiddenFields(consent.carried) + personChoice() +
        "<div class=\"actions\"><button class=\"allow\" name=\"decision\" value=\"allow\">Allow</button>"
        "<button class=\"deny\" name=\"decision\" value=\"deny\">Deny</button></div></form>";
    return htmlReply(200, document(consent.network + ": sign in", body));
}

// Has no form or link, so the sign-in ends here; status 400 also lets a client tell it from a
// consent page.
Reply refusalPage(const std::string& network, const std::string& reason) {
    const std::string body = header(network, "Sign-in is not possible") + "<p>" + escaped(reason) + "</p>";
    return htmlReply(400, document(network + ": error", body));
}

Reply redirectPage() {
    return htmlReply(200, document("Signing in", ""));
}

// `address` goes into the Location header untouched, so the caller must have encoded its query
// already.
Reply redirectTo(const std::string& address) {
    // 303, so that the browser follows the posted consent with a plain GET.
    return {
        .status = 303, .type = htmlType, .headers = {{"Location", address}, {"Cache-Control", "no-store"}}};
}

}  // namespace sandbox
