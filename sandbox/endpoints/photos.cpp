// The photo service: a player's new photo-kiss avatar, kept in the state folder and served from there.

#include <charconv>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "encoding.h"
#include "endpoints/account_api.h"

namespace sandbox {
namespace {

/// The photo dialog's upload and the older one's; both replace the player's one photo.
constexpr const char* uploadPaths[] = {"/usersim/upload.php", "/usersim/simg.php"};
/// Where the photo is served: under the address that an upload answers with, and in the older dialog's
/// folder of players' pictures.
constexpr std::string_view photoFolders[] = {"/usersim/photos/", "/usersim/users/"};
constexpr std::string_view photoExtension = ".jpg";
constexpr std::size_t versionLength = 8;
/// The largest picture that a client sends: a gallery picture as the older dialog uploads it whole.
constexpr unsigned maxWidth = 640, maxHeight = 480;

/// libjpeg reports a fault by calling `error_exit`, which must not return; it jumps back to the decoding's
/// start instead. A warning, such as data that ends before the picture does, counts as a fault too.
struct DecodingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf start;
};

[[noreturn]] void leaveDecoding(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<DecodingErrors*>(decoder->err)->start, 1);
}

void judgeMessage(j_common_ptr decoder, int level) {
    if (level < 0)
        leaveDecoding(decoder);
}

/// Whether the bytes decode, every line of them, into a picture of a size that the clients send. Nothing
/// in this function may need a destructor, since a fault jumps over it.
bool decodesWhole(std::string_view jpeg) {
    jpeg_decompress_struct decoder{};
    DecodingErrors errors{};
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveDecoding;
    errors.manager.emit_message = judgeMessage;
    if (setjmp(errors.start)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&decoder, TRUE);
    if (decoder.image_width > maxWidth || decoder.image_height > maxHeight)
        leaveDecoding(reinterpret_cast<j_common_ptr>(&decoder));
    jpeg_start_decompress(&decoder);
    // The decoder owns the line, and frees it with itself.
    JSAMPARRAY line = (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                                   decoder.output_width * decoder.output_components, 1);
    while (decoder.output_scanline < decoder.output_height)
        jpeg_read_scanlines(&decoder, line, 1);
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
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
        return decodesWhole(jpeg) ? std::optional(std::move(jpeg)) : std::nullopt;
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
    const std::string address = request.origin() + std::string(photoFolders[0]) +
                                std::to_string(account->id) + std::string(photoExtension) +
                                "?v=" + randomCode(versionLength);
    site.accounts.update(account->id, [&](Account& stored) { stored.avatar = address; });
    return apiReply(Code::Success, {{"selvarin_avatar", address}});
}

Reply servePhoto(const Site& site, std::string_view folder, const Request& request) {
    std::string_view name = request.path;
    name.remove_prefix(folder.size());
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
    for (const char* path : uploadPaths)
        site.router.post(path, std::bind_front(storePhoto, std::cref(site)));
    for (const std::string_view folder : photoFolders)
        site.router.get(std::string(folder) + "*", std::bind_front(servePhoto, std::cref(site), folder));
}

}  // namespace sandbox
