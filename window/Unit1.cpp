// The main window's wiring: its form description, and each handler calling its operation
// on the window's own controls.
#include "Unit1.h"

#include "sorting/AlphabetOperations.h"
#include "sorting/TermOperations.h"
#include "ui_TFORM1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    Ui::TFORM1 description;
    description.setupUi(this);
    Label1 = description.Label1;
    Button1 = description.Button1;
    Button2 = description.Button2;
    Button3 = description.Button3;
    ListBox1 = description.ListBox1;
    ListBox2 = description.ListBox2;
    Button6 = description.Button6;
    Label2 = description.Label2;
    Loaded();
}

void TForm1::Button1Click(TObject* /*Sender*/) { Unit1::Button1Click(*Label1); }

void TForm1::Button6Click(TObject* /*Sender*/) { Unit1::Button6Click(*Label1, *Label2); }

void TForm1::Button2Click(TObject* /*Sender*/) { Unit1::Button2Click(*ListBox1->Items); }

void TForm1::Button3Click(TObject* /*Sender*/) { Unit1::Button3Click(*ListBox2->Items); }
