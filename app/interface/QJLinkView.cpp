#include "app/interface/QJLinkView.h"

#include "app/interface/SPLinks.h"

void QJLinkView::mouseUp(const platform::Event&) { SPLinks::openTagLink(tag()); }
