#pragma once
// A person at the dialogs for suites that drive code which asks: message
// boxes are recorded ("caption|text") and answered from a list (IDNO when it
// is used up); modal forms are worked by a handler per class name (mrNone:
// the form's own result) and cancelled without one.
#include "Dialogs.h"
#include "ScopedAnswerers.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>

namespace cwtest {

struct DialogPerson {
  QStringList messages;
  QList<int> answers;
  QHash<QString, std::function<int(QDialog&)>> forms;
  QStringList modals; // class names of the modal forms shown
  plat::ScopedAnswerers answerers{[this](const plat::MessageRequest& r) {
                                    messages << r.caption + QLatin1Char('|') + r.text;
                                    return answers.isEmpty() ? int(plat::IDNO) : answers.takeFirst();
                                  },
                                  [this](QDialog& form) {
                                    const QString cls = QString::fromLatin1(form.metaObject()->className());
                                    modals << cls;
                                    const auto it = forms.find(cls);
                                    return it == forms.end() ? int(plat::mrCancel) : it.value()(form);
                                  }};
};

} // namespace cwtest
