#include "app/interface/SPClicksPanelButtonCell.h"

void SPClicksPanelButtonCell::drawImage(platform::Graphics& g, const platform::Image& image,
                                        const platform::Rect& frame, platform::View& controlView) {
    ButtonCell::drawImage(g, image, frame.insetBy(frame.width() * kSymbolInset, frame.height() * kSymbolInset),
                          controlView);
}
