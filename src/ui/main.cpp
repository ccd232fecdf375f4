#include <QApplication>

#include "app/mainform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TMainForm main(app.arguments().mid(1));
  main.show();
  return app.exec();
}
