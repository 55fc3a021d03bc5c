// The main window: the form class TForm1 of the unit Unit1 and its single instance Form1.
#pragma once

#include "controls/TButton.h"
#include "controls/TForm.h"
#include "controls/TLabel.h"
#include "controls/TListBox.h"
#include "system/TObject.h"

class TForm1 : public TForm {
    Q_OBJECT
public:
    TLabel* Label1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TListBox* ListBox1 = nullptr;
    TListBox* ListBox2 = nullptr;
    TButton* Button6 = nullptr;
    TLabel* Label2 = nullptr;

public slots:
    void Button1Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

public:
    // Builds the window from its form description, TFORM1.
    explicit TForm1(QWidget* parent = nullptr);
};

extern TForm1* Form1;
