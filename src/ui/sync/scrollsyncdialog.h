#pragma once
// "Synchronizuj okna": chooses the two windows scrolled together and
// switches the synchronisation on or off. Created once for the whole run.
#include <QDialog>
#include <QStringList>

#include "core/view/scrollsync.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class ScrollSyncDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ScrollSyncDialog(QWidget* parent = nullptr);

  // Fills the lists with the captions of the open windows (entry i is the
  // window with tab index i) and shows the pair and switch of `sync`.
  void Fill(const QStringList& captions, const wirko::ScrollSync& sync);
  // Fills the dialog and runs it; OK stores the choice in `sync`.
  void ShowFor(const QStringList& captions, wirko::ScrollSync& sync);

  QComboBox* firstWindowBox = nullptr;
  QComboBox* secondWindowBox = nullptr;
  QCheckBox* syncCheck = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  // OK: stores the choice, or explains why it cannot; closes in every case.
  void Confirm();

  wirko::ScrollSync* sync_ = nullptr;
};
