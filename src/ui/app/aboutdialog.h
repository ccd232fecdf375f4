#pragma once
// The About box: the product, its version and the maker's contact details.
#include <QDialog>

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  // The maker's web page, opened by a click on the picture or the address.
  static QString WebAddress();

 protected:
  void showEvent(QShowEvent* event) override;
};
