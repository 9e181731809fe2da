#pragma once
// A picture box that fits its picture into whatever room the layout gives it:
// the picture is scaled to the largest size that fits, keeping its aspect
// ratio, and centred. Used for the save thumbnail and the item pictures.
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace tarnel::views {

class ImageLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ImageLabel(QWidget* parent = nullptr);

  // Shows `image`; an empty image clears the box.
  void setImage(const QImage& image);
  // Removes the picture (QLabel::clear, which does the same).
  void clear() { QLabel::clear(); }

  bool hasImage() const { return !pixmap().isNull(); }
  // The picture as it was given, unscaled; empty when there is none.
  QImage image() const { return pixmap().toImage(); }

  // The hints do not follow the picture, so that a new picture never makes
  // the page's layout jump.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The last scaled copy and what it was made from.
  QPixmap scaled_;
  qint64 scaledFrom_ = 0;
};

}  // namespace tarnel::views
