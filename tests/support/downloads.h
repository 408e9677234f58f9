// Stored downloads for the tests of their readers: fetched from a sandbox through the download cache, with a
// date, as the client's start fetches them.
#pragma once

#include "core/cache/list_file_cache.h"
#include "core/config/app_config.h"
#include "core/storage/mshared_object.h"
#include "platform/net/http.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace support {

constexpr auto STORED_DATE = "Mon, 01 Jan 2001 00:00:00 GMT";

/// The date stored for the download `key`.
inline QString storedDate(const QString& key) {
    return core::MSharedObject::getLocal(core::AppConfig::APP_ID)->data[key].toText();
}

/// Has the sandbox send `content` as "/KEY" with `STORED_DATE`, fetches it under `key`, and gives the path of
/// the stored copy, which `ListFileCache::cachedURL` also names.
inline QString storeDownload(const Sandbox& sandbox, const QString& key, const QByteArray& content) {
    using core::ListFileCache;
    EXPECT_TRUE(platform::Http::trustCertificates(sandbox.caCertificate()));
    sandbox.script('/' + key, {.body = content, .headers = {{"Last-Modified", STORED_DATE}}});
    const auto cache = platform::make<ListFileCache>(core::AppConfig::APP_ID);
    bool complete = false;
    cache->on(ListFileCache::COMPLETE, cache, [&complete] { complete = true; });
    cache->pushListFiles({{key, key, sandbox.url('/' + key)}});
    EXPECT_TRUE(eventually([&complete] { return complete; }));
    EXPECT_EQ(storedDate(key), STORED_DATE) << key;
    return ListFileCache::cachedURL.value(key);
}

}  // namespace support
