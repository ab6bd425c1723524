#include "VXKit/services/VXHTMLUtils.h"

#include "VXKit/foundation/VXLog.h"
#include "VXKit/services/VXRegexUtils.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

namespace {

bool hasName(const xmlNode* node, const char* name) {
    return node->name && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Visits the nodes of a sibling list and their descendants in document order (parents before
// their children), iteratively: a hostile document's depth costs no stack. Only elements are
// entered (other nodes' child pointers need not lead back to them).
template <class Visit>
void walkSiblingsAndDescendants(const xmlNode* first, Visit visit) {
    if (!first) return;
    const xmlNode* stop = first->parent;
    const xmlNode* node = first;
    while (node) {
        visit(node);
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && node != stop && !node->next) node = node->parent;
        node = (node && node != stop) ? node->next : nullptr;
    }
}

// The value of the first "href" attribute that has one.
const xmlChar* hrefOf(const xmlNode* link) {
    for (const xmlAttr* attribute = link->properties; attribute; attribute = attribute->next)
        if (attribute->name && std::strcmp(reinterpret_cast<const char*>(attribute->name), "href") == 0 &&
            attribute->children)
            return attribute->children->content;
    return nullptr;
}

// The library's global state is set up once, before any thread parses.
void initializeParser() {
    static const bool initialized = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialized;
}

struct DocumentRelease {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

}  // namespace

void VXAppendTextOfNodes(const _xmlNode* first, std::string& text) {
    walkSiblingsAndDescendants(first, [&](const xmlNode* node) {
        if (hasName(node, "text") && node->content) text += reinterpret_cast<const char*>(node->content);
    });
}

void VXCollectLinks(const _xmlNode* first, std::vector<VXHTMLLink>& links) {
    walkSiblingsAndDescendants(first, [&](const xmlNode* node) {
        if (!hasName(node, "a")) return;
        const xmlChar* href = hrefOf(node);
        if (!href) return;
        std::string text;
        VXAppendTextOfNodes(node->children, text);
        if (!text.empty()) links.push_back({reinterpret_cast<const char*>(href), std::move(text)});
    });
}

std::vector<VXHTMLLink> VXHTMLUtils::extractLinks(std::string_view html) {
    std::vector<VXHTMLLink> links;
    if (html.empty()) return links;
    // No network, no error output, and the library's own limits on huge text kept
    // (HTML_PARSE_HUGE is never given).
    constexpr int kOptions = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    initializeParser();
    std::unique_ptr<xmlDoc, DocumentRelease> document;
    if (html.size() <= kMaxInputBytes)
        document.reset(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", kOptions));
    if (!document) {
        VXLogError("Failed to create parser");
        return links;
    }
    VXCollectLinks(xmlDocGetRootElement(document.get()), links);
    return links;
}

platform::Result<bool> VXHTMLUtils::urlstrHasScheme(std::string_view address) {
    return vx_isMatchedByRegex(address, "^[a-z0-9-+.]+:");
}
