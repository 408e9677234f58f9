// The photo service: a player's new photo-kiss avatar, kept in the state folder and served from there.

#include <charconv>

#include "encoding.h"
#include "endpoints/account_api.h"

namespace sandbox {
namespace {

constexpr const char* uploadPath = "/usersim/upload.php";
constexpr std::string_view photosPath = "/usersim/photos/";
constexpr std::string_view photoExtension = ".jpg";
constexpr std::size_t versionLength = 8;

/// Whether the bytes are a JPEG file with a picture in it that runs on to its end marker. Segments are
/// stepped over by their lengths; a marker within the compressed data is stuffed or a restart.
bool isWholeJpeg(std::string_view jpeg) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(jpeg[at]); };
    if (!jpeg.starts_with("\xFF\xD8"))
        return false;
    bool hasFrame = false;
    for (std::size_t at = 2; (at = jpeg.find('\xFF', at)) != jpeg.npos && at + 1 < jpeg.size();) {
        const unsigned char code = byte(at + 1);
        if (code == 0xD9)
            return hasFrame;
        if (code == 0xFF || code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            at += code == 0xFF ? 1 : 2;
            continue;
        }
        if (at + 3 >= jpeg.size())
            return false;
        const std::size_t length = byte(at + 2) << 8 | byte(at + 3);
        // A frame header (any but the tables and arithmetic-coding markers) gives height and width.
        const bool isFrame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (isFrame && length >= 8 && at + 8 < jpeg.size())
            hasFrame = (byte(at + 5) | byte(at + 6)) != 0 && (byte(at + 7) | byte(at + 8)) != 0;
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

std::optional<Account> accountOfUid(const Site& site, const std::string& uid) {
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(uid.data(), uid.data() + uid.size(), id);
    if (uid.empty() || error != std::errc() || end != uid.data() + uid.size())
        return std::nullopt;
    return site.accounts.byId(id);
}

std::optional<std::string> decodedPicture(const std::string& base64) {
    try {
        std::string jpeg = fromBase64(base64);
        return isWholeJpeg(jpeg) ? std::optional(std::move(jpeg)) : std::nullopt;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::string fileOf(std::int64_t id) {
    return "photo-" + std::to_string(id) + std::string(photoExtension);
}

/// The form carries no cookie and no signature, so the user id alone names the player.
Reply storePhoto(const Site& site, const Request& request) {
    Fields fields = request.parameters();
    const std::optional<Account> account = accountOfUid(site, fields["uid"]);
    if (!account)
        return apiReply(Code::UserNotFound);
    const std::optional<std::string> jpeg = decodedPicture(fields["uimage"]);
    if (!jpeg)
        return apiReply(Code::BadParameter);

    site.state.write(fileOf(account->id), *jpeg);
    // A new address for each photo, so that no copy of the one before stands in for it.
    const std::string address = request.origin() + std::string(photosPath) + std::to_string(account->id) +
                                std::string(photoExtension) + "?v=" + randomCode(versionLength);
    site.accounts.update(account->id, [&](Account& stored) { stored.avatar = address; });
    return apiReply(Code::Success, {{"selvarin_avatar", address}});
}

Reply servePhoto(const Site& site, const Request& request) {
    std::string_view name = request.path;
    name.remove_prefix(photosPath.size());
    if (!name.ends_with(photoExtension))
        return notFound();
    name.remove_suffix(photoExtension.size());
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (name.empty() || error != std::errc() || end != name.data() + name.size())
        return notFound();

    std::optional<std::string> jpeg = readFile(site.state.path(fileOf(id)));
    return jpeg ? Reply{.type = "image/jpeg", .body = std::move(*jpeg)} : notFound();
}

}  // namespace

void addPhotoService(Site& site) {
    site.router.post(uploadPath, std::bind_front(storePhoto, std::cref(site)));
    site.router.get(std::string(photosPath) + "*", std::bind_front(servePhoto, std::cref(site)));
}

}  // namespace sandbox
