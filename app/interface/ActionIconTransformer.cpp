#include "app/interface/ActionIconTransformer.h"

#include "VXKit/foundation/VXImageCopies.h"
#include "app/engine/SPSymbolImages.h"

std::optional<platform::Image> ActionIconTransformer::transformedImage(const platform::Value& value) const {
    const std::string* name = value.asString();
    if (!name) return std::nullopt;
    std::optional<platform::Image> symbol = SPSymbolImages::shared().symbolForName(*name);
    if (!symbol) return std::nullopt;
    return VXImageCopies::copyWithSize(*symbol, platform::Size{kWidth, kHeight});
}
