#include "platform/ui/ValueTransformer.h"

#include "platform/foundation/time/MainThread.h"

#include <map>

namespace platform {

namespace {
std::map<std::string, std::shared_ptr<ValueTransformer>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<ValueTransformer>, std::less<>> transformers;
    return transformers;
}
}  // namespace

void ValueTransformer::setValueTransformer(std::string name, std::shared_ptr<ValueTransformer> transformer) {
    platform::assertMainThread();
    if (transformer) registry()[std::move(name)] = std::move(transformer);
    else registry().erase(name);
}

std::shared_ptr<ValueTransformer> ValueTransformer::named(std::string_view name) {
    platform::assertMainThread();
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void ValueTransformer::resetRegistry() { registry().clear(); }

}  // namespace platform
