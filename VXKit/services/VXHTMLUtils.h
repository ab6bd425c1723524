#pragma once

#include "platform/foundation/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

// One link of an HTML text: the "href" attribute as written, and all text inside the link.
struct VXHTMLLink {
    std::string href;
    std::string text;
    bool operator==(const VXHTMLLink&) const = default;
};

// The links of HTML texts, found with libxml2's HTML parser. The text is outside input: the
// parser never touches the network, keeps its own size limits, and texts above kMaxInputBytes
// are refused; the tree is walked without recursion, so depth costs no stack.
class VXHTMLUtils {
public:
    static constexpr size_t kMaxInputBytes = 32u << 20;

    // In document order; links without an address value or without text are left out. An empty
    // or refused text gives none (a refused one is logged).
    static std::vector<VXHTMLLink> extractLinks(std::string_view html);
    // Whether the text begins with a lower-case scheme and a colon ("mailto:", "http:"); an
    // error when the search gave up.
    static platform::Result<bool> urlstrHasScheme(std::string_view address);
};

// Appends the links of the nodes of a sibling list and of all their descendants, in document
// order.
void VXCollectLinks(const _xmlNode* first, std::vector<VXHTMLLink>& links);
// Appends the text of the text nodes among the nodes of a sibling list and their descendants.
void VXAppendTextOfNodes(const _xmlNode* first, std::string& text);
