/*
 * Paints the label's pixmap scaled to its contents rectangle. QLabel keeps the unscaled picture,
 * and painting caches the last scaled copy, so repaints at the same size do not scale again.
 */
#include "views/imagelabel.h"

#include <QPainter>

namespace tarnel::views {

ImageLabel::ImageLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // An explicit minimum overrides minimumSizeHint in a layout, so the box may shrink to one pixel.
  setMinimumSize(1, 1);
}

void ImageLabel::setImage(const QImage& image) {
  if (image.isNull()) {
    QLabel::clear();
    return;
  }
  setPixmap(QPixmap::fromImage(image));
}

QSize ImageLabel::sizeHint() const { return {64, 64}; }

QSize ImageLabel::minimumSizeHint() const { return {16, 16}; }

void ImageLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  drawFrame(&painter);
  const QPixmap source = pixmap();
  const QRect room = contentsRect();
  if (source.isNull() || room.isEmpty()) return;

  const QSize target = source.size().scaled(room.size(), Qt::KeepAspectRatio);
  // A 1000 by 1 picture in a 100 by 100 room scales to a height of 0, which leaves nothing to
  // draw.
  if (target.isEmpty()) return;
  // The cache key tells a new picture from the old one even when both scale to the same size.
  if (scaled_.size() != target || scaledFrom_ != source.cacheKey()) {
    // Enlarged game art stays crisp; shrunk pictures are smoothed.
    const bool shrinking = target.width() < source.width();
    scaled_ = target == source.size() ? source
                                      : source.scaled(target, Qt::IgnoreAspectRatio,
                                                      shrinking ? Qt::SmoothTransformation : Qt::FastTransformation);
    scaledFrom_ = source.cacheKey();
  }
  painter.drawPixmap(room.x() + (room.width() - target.width()) / 2, room.y() + (room.height() - target.height()) / 2,
                     scaled_);
}

}  // namespace tarnel::views
