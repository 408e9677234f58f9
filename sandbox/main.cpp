// tirrasol-sandbox: a local stand-in for the game's servers.

#include <csignal>
#include <iostream>

#include <sys/stat.h>

#include "accounts/demo.h"
#include "certificate.h"
#include "control.h"
#include "encoding.h"
#include "endpoints/endpoints.h"
#include "http/server.h"
#include "social/social_networks.h"

namespace sandbox {
namespace {

namespace fs = std::filesystem;

constexpr const char* usage = R"(Usage: tirrasol-sandbox --state DIR [--www DIR]
A local stand-in for the game's servers, on a free loopback port. Runs until it is interrupted. Once a client
searches for players, nginx and ffmpeg run beside it as the media server, on another loopback port, with the
clips that the build made in media beside the program's folder. The five social networks that a client can
sign in with listen beside it too, each on a loopback port of its own.

  --state DIR  where it keeps its data; once it is ready, DIR/env holds the settings for a client
  --www DIR    the files it offers for download (default: www beside the program's folder)
  --help       shows this text
)";

constexpr std::size_t keyCodeLength = 11;

struct Options {
    fs::path state;
    fs::path www;
    bool help = false;
};

/// A folder of the build beside the program's own.
fs::path besideProgram(const std::string& folder) {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / folder;
}

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& flag = *next++;
        if (flag == "--help")
            return {.help = true};
        if (flag != "--state" && flag != "--www")
            throw std::runtime_error("unknown option " + flag + " (try --help)");
        if (next == arguments.end() || next->empty())
            throw std::runtime_error(flag + " needs a folder");
        (flag == "--state" ? options.state : options.www) = *next++;
    }
    if (options.state.empty())
        throw std::runtime_error("--state DIR is required (try --help)");
    if (options.www.empty())
        options.www = besideProgram("www");
    else if (!fs::is_directory(options.www))
        throw std::runtime_error("--www: " + options.www.string() + " is not a folder");
    return options;
}

/// Must come before the first thread starts, so that these signals reach `sigwait` alone.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

Site buildSite(const StateFolder& state, Accounts& accounts, MediaServer& media, const fs::path& www) {
    const std::string keyCode = state.keep("key_code", [] { return randomCode(keyCodeLength); });
    state.write("certificate.pem", certificateOf(state.keep("identity.pem", makeIdentity)));
    StoreKey storeKey(state.keep("store_key.pem", makeStoreKey));
    const std::string billingKey = storeKey.publicKey();
    return {
        .state = state,
        .accounts = accounts,
        .media = media,
        .www = www,
        .keyCode = keyCode,
        .storeKey = std::move(storeKey),
        .settings = {{"TIRRASOL_CA_FILE", state.path("certificate.pem")},
                     {"TIRRASOL_KEY_CODE", keyCode},
                     {"TIRRASOL_BILLING_KEY", billingKey}},
        .hostSettings = {"TIRRASOL_WEB_HOST", "TIRRASOL_VIDEO_HOST", "TIRRASOL_PHOTO_HOST",
                         "TIRRASOL_CONTENT_HOST", "TIRRASOL_BILLING_HOST"},
    };
}

std::string clientSettings(const Site& site, const std::string& host) {
    std::string lines;
    for (const std::string& name : site.hostSettings)
        lines += name + "=" + host + "\n";
    for (const auto& [name, value] : site.settings)
        lines += name + "=" + value + "\n";
    return lines;
}

void serve(const Options& options) {
    const sigset_t stopSignals = blockStopSignals();
    std::signal(SIGPIPE, SIG_IGN);
    umask(S_IRWXG | S_IRWXO);  // The state holds keys and passwords.

    const StateFolder state(options.state);
    state.remove("env");
    Accounts accounts(state.path("accounts.db"));
    prepareDemoAccounts(accounts);
    state.write("accounts.txt", describeDemoAccounts());

    MediaServer media(state, besideProgram("media"));
    Site site = buildSite(state, accounts, media, options.www);
    for (const auto addService : services)
        addService(site);

    Control control(site.router, media);
    const Server server(state.path("identity.pem"), std::bind_front(&Control::answer, &control));
    SocialNetworks networks(state, media);
    site.settings.merge(Fields(networks.settings()));
    state.write("env", clientSettings(site, server.host()));
    std::cout << "The sandbox is listening on " << server.host() << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    control.releaseAll();
    networks.releaseAll();
    state.remove("env");
}

}  // namespace
}  // namespace sandbox

int main(int argc, char** argv) {
    try {
        const sandbox::Options options = sandbox::parseOptions({argv + 1, argv + argc});
        if (options.help)
            std::cout << sandbox::usage;
        else
            sandbox::serve(options);
        return 0;
    } catch (const std::exception& fault) {
        std::cerr << "tirrasol-sandbox: " << fault.what() << '\n';
        return 1;
    }
}
