/*
 * Joins the compiled-in version with the assets folder's hash and path, one line each.
 */
#include "app/VersionText.h"

#include "app/AssetHash.h"

namespace app {

std::string VersionText::Of(const std::filesystem::path& assets) {
    return "skyquill " SKYQUILL_VERSION "\nassets " + AssetHash::Text(AssetHash::Of(assets)) + " " + assets.string() +
           "\n";
}

}  // namespace app
