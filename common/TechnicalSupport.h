#pragma once
// The handle of the online-support library's technical-support form: the
// caller fills in the program, project and file details, shows the form
// and destroys the handle. Used only through its virtual operations, in the
// slot order below (see SupportLibrary.h). Texts are passed by value. No
// virtual destructor: the library's paired export destroys it.
#include <QString>

class ITechnicalSupport {
public:
  virtual int ShowModal() = 0;                            // 0
  virtual void SetProgVersion(int version) = 0;           // 1
  virtual void SetProgID(QString text) = 0;               // 2
  virtual void SetProgName(QString text) = 0;             // 3
  virtual void SetProjID(QString text) = 0;               // 4
  virtual void SetProjDir(QString text) = 0;              // 5
  virtual void SetMainDBDir(QString text) = 0;            // 6
  virtual void SetMainDBFileName(QString text) = 0;       // 7
  virtual void Reserved8(QString text) = 0;               // 8
  virtual void Reserved9(QString text) = 0;               // 9
  virtual void SetLogFile(QString text) = 0;              // 10
  virtual void SetLogFileName(QString text) = 0;          // 11
  virtual void SetTemplateFile(QString text) = 0;         // 12
  virtual void SetTemplateFileName(QString text) = 0;     // 13
  virtual void Reserved14(QString text) = 0;              // 14
  virtual void Reserved15(QString text) = 0;              // 15
  virtual void SetProjectDBFileName(QString text) = 0;    // 16
  virtual void AddDir(QString line) = 0;                  // 17

protected:
  ~ITechnicalSupport() = default;
};
